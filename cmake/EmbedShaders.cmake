# Turns every shader file of a folder into a C++ source of string constants, run at build time:
#   cmake -DSHADER_DIR=<folder> -DOUT=<file.cpp> -P EmbedShaders.cmake
# Name.vert.glsl becomes glsl::kNameVertex, Name.frag.glsl glsl::kNameFragment and
# Name.prelude.glsl glsl::kNamePrelude; GlShaderSources.h declares them.
if(NOT SHADER_DIR OR NOT OUT)
    message(FATAL_ERROR "usage: cmake -DSHADER_DIR=<folder> -DOUT=<file.cpp> -P EmbedShaders.cmake")
endif()

file(GLOB files ${SHADER_DIR}/*.glsl)
list(SORT files)
set(text "// Made from the .glsl files next to GlShaderSources.h when building: edit those, not this.\n")
string(APPEND text "#include \"platform/render/gl/GlShaderSources.h\"\n\nnamespace engine::glsl {\n")
foreach(file IN LISTS files)
    get_filename_component(name ${file} NAME)
    if(NOT name MATCHES "^([A-Za-z0-9]+)\\.(vert|frag|prelude)\\.glsl$")
        message(FATAL_ERROR "${file}: shader files are named Name.vert.glsl, Name.frag.glsl or Name.prelude.glsl")
    endif()
    set(base ${CMAKE_MATCH_1})
    set(kind ${CMAKE_MATCH_2})
    if(kind STREQUAL "vert")
        set(suffix Vertex)
    elseif(kind STREQUAL "frag")
        set(suffix Fragment)
    else()
        set(suffix Prelude)
    endif()
    file(READ ${file} body)
    string(FIND "${body}" ")glsl\"" clash)
    if(NOT clash EQUAL -1)
        message(FATAL_ERROR "${file}: contains )glsl\", which would end the embedded string early")
    endif()
    string(APPEND text "\nconst char* const k${base}${suffix} = R\"glsl(${body})glsl\";\n")
endforeach()
string(APPEND text "\n}  // namespace engine::glsl\n")

# Unchanged output keeps its time stamp, so nothing that includes it is rebuilt.
file(WRITE ${OUT}.new "${text}")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
