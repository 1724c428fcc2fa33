# The initial top-scores file: fifteen empty places, written by the build and the install
# only where no file is yet, so a player's results are never replaced.
# Usage: cmake -DGENERATOR=... -DBUILD_DIR=... -DPROGRAM_DIR=... -DINSTALL_DIR=... -DWORK=... -P this
string(REPEAT "22222c302c300d0a" 15 empty_table_hex) # "",0,0 CR LF

function(expect_bytes file hex)
    file(READ "${file}" bytes HEX)
    if(NOT bytes STREQUAL hex)
        message(FATAL_ERROR "${file} holds ${bytes}, expected ${hex}")
    endif()
endfunction()

file(REMOVE_RECURSE "${WORK}")

if(NOT EXISTS "${PROGRAM_DIR}/TopScores.txt")
    message(FATAL_ERROR "the build left no TopScores.txt in ${PROGRAM_DIR}")
endif()

# A fresh file holds fifteen empty records, an existing one is kept.
execute_process(COMMAND ${CMAKE_COMMAND} -DFILE=${WORK}/fresh/TopScores.txt -P ${GENERATOR} COMMAND_ERROR_IS_FATAL ANY)
expect_bytes("${WORK}/fresh/TopScores.txt" "${empty_table_hex}")
file(WRITE "${WORK}/kept/TopScores.txt" "kept")
execute_process(COMMAND ${CMAKE_COMMAND} -DFILE=${WORK}/kept/TopScores.txt -P ${GENERATOR} COMMAND_ERROR_IS_FATAL ANY)
expect_bytes("${WORK}/kept/TopScores.txt" "6b657074")

# The same for the install, into an empty prefix and into one that holds results.
foreach(prefix fresh-install kept-install)
    if(prefix STREQUAL kept-install)
        file(WRITE "${WORK}/${prefix}/${INSTALL_DIR}/TopScores.txt" "kept")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK}/${prefix}
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endforeach()
expect_bytes("${WORK}/fresh-install/${INSTALL_DIR}/TopScores.txt" "${empty_table_hex}")
expect_bytes("${WORK}/kept-install/${INSTALL_DIR}/TopScores.txt" "6b657074")
file(REMOVE_RECURSE "${WORK}")
