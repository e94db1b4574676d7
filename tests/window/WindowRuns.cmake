# Runs of the real program with a window, checked from outside:
#   MODE=error     the run (COMMAND, a ;-list) ends with exit code 2 and one stderr line matching EXPECT
#   MODE=same-log  the city level and mission 1 (MISSION_SCENARIO), each played headless and in a
#                  window (under XVFB_RUN) with the same seed, write the same log; the window's
#                  screenshot is a PNG file
#   cmake -DMODE=... -DGAME=<kestrel-city> [-DCOMMAND=...] [-DEXPECT=...] [-DXVFB_RUN=...]
#         [-DMISSION_SCENARIO=...] -DOUT=<folder> -P WindowRuns.cmake
if(MODE STREQUAL "error")
    execute_process(COMMAND ${COMMAND} RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
    string(STRIP "${errors}" errors)
    if(NOT result EQUAL 2)
        message(FATAL_ERROR "expected exit code 2, got ${result}: ${errors}")
    endif()
    string(REPLACE ";" "," errors "${errors}") # a message's semicolons would split the list of lines
    string(REGEX MATCHALL "[^\n]+" lines "${errors}")
    list(LENGTH lines count)
    if(NOT count EQUAL 1 OR NOT lines MATCHES "${EXPECT}")
        message(FATAL_ERROR "expected one line matching \"${EXPECT}\", got: ${errors}")
    endif()
elseif(MODE STREQUAL "same-log")
    file(REMOVE_RECURSE "${OUT}")
    file(MAKE_DIRECTORY "${OUT}")
    # The city level with its AI sentries, and mission 1 entered from the home menu as the
    # README's mission picture is made (MISSION_SCENARIO).
    set(runs sentries mission1)
    set(sentries --scene Sentries --prefs :memory: --frames 300 --seed 7)
    set(mission1 --prefs :memory: --scenario "${MISSION_SCENARIO}" --seed 7)
    foreach(name IN LISTS runs)
        set(run ${${name}})
        execute_process(COMMAND "${GAME}" ${run} --log "${OUT}/${name}.headless.log" RESULT_VARIABLE headless
                        ERROR_QUIET OUTPUT_QUIET)
        execute_process(COMMAND ${XVFB_RUN} "${GAME}" ${run} --log "${OUT}/${name}.window.log" --window
                            --screenshot "${OUT}/${name}.png"
                        RESULT_VARIABLE windowed ERROR_VARIABLE errors OUTPUT_QUIET)
        if(NOT headless EQUAL 0 OR NOT windowed EQUAL 0)
            message(FATAL_ERROR "${name}: exit codes ${headless} (headless) and ${windowed} (window): ${errors}")
        endif()
        file(READ "${OUT}/${name}.headless.log" a)
        file(READ "${OUT}/${name}.window.log" b)
        if(NOT a STREQUAL b OR a STREQUAL "")
            message(FATAL_ERROR "${name}: the logs differ:\n--- headless\n${a}\n--- window\n${b}")
        endif()
        file(READ "${OUT}/${name}.png" signature LIMIT 8 HEX)
        if(NOT signature STREQUAL "89504e470d0a1a0a")
            message(FATAL_ERROR "${name}: the screenshot is no PNG file (${signature})")
        endif()
    endforeach()
else()
    message(FATAL_ERROR "unknown MODE ${MODE}")
endif()
