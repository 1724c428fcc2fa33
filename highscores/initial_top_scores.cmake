# Writes a top-scores file of fifteen empty places to FILE, unless a file is already there.
# Usage: cmake -DFILE=<path> -P initial_top_scores.cmake
if(NOT FILE)
    message(FATAL_ERROR "initial_top_scores.cmake: FILE is not set")
endif()
if(EXISTS "${FILE}")
    message(STATUS "Kept: ${FILE}")
    return()
endif()
string(REPEAT "\"\",0,0\r\n" 15 empty_table)
file(WRITE "${FILE}" "${empty_table}")
message(STATUS "Written: ${FILE}")
