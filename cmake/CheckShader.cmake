# Compiles one shader body behind one dialect's prelude with glslangValidator, at build time:
#   cmake -DVALIDATOR=<glslangValidator> -DPRELUDE=<Name.prelude.glsl> -DSHADER=<Name.vert.glsl>
#         -DSTAMP=<file> -P CheckShader.cmake
# Fails with the compiler's messages; writes the stamp file when the shader compiles.
foreach(var VALIDATOR PRELUDE SHADER STAMP)
    if(NOT ${var})
        message(FATAL_ERROR "CheckShader.cmake needs -D${var}=...")
    endif()
endforeach()

get_filename_component(name ${SHADER} NAME)
get_filename_component(dialect ${PRELUDE} NAME)
string(REGEX REPLACE "\\.prelude\\.glsl$" "" dialect ${dialect})
if(name MATCHES "\\.vert\\.glsl$")
    set(stage vert)
elseif(name MATCHES "\\.frag\\.glsl$")
    set(stage frag)
else()
    message(FATAL_ERROR "${SHADER}: not a .vert.glsl or .frag.glsl file")
endif()

file(READ ${PRELUDE} prelude)
file(READ ${SHADER} body)
string(REGEX MATCHALL "\n" prelude_lines "${prelude}")
list(LENGTH prelude_lines offset)
# What the GL driver is given: the prelude, then the body (see GlShader::Build).
set(combined ${STAMP}.${stage})
file(WRITE ${combined} "${prelude}${body}")
execute_process(COMMAND ${VALIDATOR} -S ${stage} ${combined}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${SHADER} does not compile as ${dialect} GLSL "
                        "(line numbers count the ${offset} prelude lines first):\n${output}")
endif()
file(WRITE ${STAMP} "ok\n")
