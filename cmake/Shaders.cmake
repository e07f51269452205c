# The GL renderer's shaders: .glsl files embedded into the program as C++ strings, and checked
# with glslangValidator in every dialect the renderer builds them for.
set(SKYPARCEL_SHADER_DIR ${CMAKE_CURRENT_LIST_DIR}/../platform/render/gl/shaders)
get_filename_component(SKYPARCEL_SHADER_DIR ${SKYPARCEL_SHADER_DIR} ABSOLUTE)
set(SKYPARCEL_SHADER_SCRIPTS ${CMAKE_CURRENT_LIST_DIR})

# Sets `out` to the generated source that defines the glsl:: constants.
function(skyparcel_embedded_shaders out)
    file(GLOB shaders CONFIGURE_DEPENDS ${SKYPARCEL_SHADER_DIR}/*.glsl)
    set(cpp ${CMAKE_BINARY_DIR}/generated/GlShaderSources.cpp)
    add_custom_command(
        OUTPUT ${cpp}
        COMMAND ${CMAKE_COMMAND} -DSHADER_DIR=${SKYPARCEL_SHADER_DIR} -DOUT=${cpp}
                -P ${SKYPARCEL_SHADER_SCRIPTS}/EmbedShaders.cmake
        DEPENDS ${shaders} ${SKYPARCEL_SHADER_SCRIPTS}/EmbedShaders.cmake
        COMMENT "Embedding the GL shaders"
        VERBATIM)
    set(${out} ${cpp} PARENT_SCOPE)
endfunction()

# Adds the target `name`, built by default, that compiles every shader behind every prelude.
# Without glslangValidator it says so and checks nothing.
function(skyparcel_shader_check name)
    find_program(GLSLANG_VALIDATOR glslangValidator)
    if(NOT GLSLANG_VALIDATOR)
        message(WARNING "glslangValidator not found (Debian package glslang-tools, installed by "
                        "scripts/install-deps.sh): the GL shaders are NOT checked at build time")
        return()
    endif()
    file(GLOB preludes CONFIGURE_DEPENDS ${SKYPARCEL_SHADER_DIR}/*.prelude.glsl)
    file(GLOB stages CONFIGURE_DEPENDS ${SKYPARCEL_SHADER_DIR}/*.vert.glsl ${SKYPARCEL_SHADER_DIR}/*.frag.glsl)
    set(stamps)
    foreach(prelude IN LISTS preludes)
        get_filename_component(dialect ${prelude} NAME_WE)
        foreach(shader IN LISTS stages)
            get_filename_component(shader_name ${shader} NAME)
            set(stamp ${CMAKE_BINARY_DIR}/shader-check/${dialect}/${shader_name}.ok)
            add_custom_command(
                OUTPUT ${stamp}
                COMMAND ${CMAKE_COMMAND} -DVALIDATOR=${GLSLANG_VALIDATOR} -DPRELUDE=${prelude}
                        -DSHADER=${shader} -DSTAMP=${stamp} -P ${SKYPARCEL_SHADER_SCRIPTS}/CheckShader.cmake
                DEPENDS ${shader} ${prelude} ${SKYPARCEL_SHADER_SCRIPTS}/CheckShader.cmake
                COMMENT "Checking ${shader_name} as ${dialect} GLSL"
                VERBATIM)
            list(APPEND stamps ${stamp})
        endforeach()
    endforeach()
    add_custom_target(${name} ALL DEPENDS ${stamps})
    set(SKYPARCEL_GLSLANG_VALIDATOR ${GLSLANG_VALIDATOR} PARENT_SCOPE)
endfunction()
