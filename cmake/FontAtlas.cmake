# The UI font's distance atlas, baked from the TrueType file by tools/font_bake_main.cpp when
# building and compiled into the game, so no start bakes it.
set(SKYPARCEL_FONT_BAKE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../tools/font_bake_main.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tools/FontAtlasBaker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tools/StbTruetype.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/render/gl/GlFontAtlas.cpp)
get_filename_component(SKYPARCEL_TOOLS_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# Sets `out` to the generated source that defines engine::BuiltInFontAtlas() from `font`.
# A native build makes the bake tool as a target of its own; a cross build (the browser's)
# compiles it for this machine with the host's compiler, since the tool runs here.
function(skyparcel_font_atlas out font)
    set(cpp ${CMAKE_BINARY_DIR}/generated/BuiltInFontAtlas.cpp)
    if(CMAKE_CROSSCOMPILING)
        find_program(SKYPARCEL_HOST_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
        set(tool ${CMAKE_BINARY_DIR}/host/skyparcel_font_bake)
        file(GLOB tool_headers ${SKYPARCEL_TOOLS_ROOT}/tools/*.h)
        add_custom_command(
            OUTPUT ${tool}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
            COMMAND ${SKYPARCEL_HOST_CXX} -std=c++20 -O2 -ffp-contract=off -I${SKYPARCEL_TOOLS_ROOT}
                    ${SKYPARCEL_FONT_BAKE_SOURCES} -o ${tool}
            DEPENDS ${SKYPARCEL_FONT_BAKE_SOURCES} ${tool_headers}
                    ${SKYPARCEL_TOOLS_ROOT}/platform/render/gl/GlFontAtlas.h
            COMMENT "Building the font bake tool for this machine"
            VERBATIM)
    else()
        if(NOT TARGET skyparcel_font_bake)
            add_executable(skyparcel_font_bake ${SKYPARCEL_FONT_BAKE_SOURCES})
            target_include_directories(skyparcel_font_bake PRIVATE ${SKYPARCEL_TOOLS_ROOT})
        endif()
        set(tool skyparcel_font_bake)
    endif()
    add_custom_command(
        OUTPUT ${cpp}
        COMMAND ${tool} ${font} --cpp ${cpp}
        DEPENDS ${tool} ${font}
        COMMENT "Baking the UI font's atlas"
        VERBATIM)
    set(${out} ${cpp} PARENT_SCOPE)
endfunction()
