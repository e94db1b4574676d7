# Plays NAME.1.scenario, NAME.2.scenario, ... as separate runs of the game, in order, on one
# fresh progress store file, so a scenario can check what survives a restart of the program. A
# part whose first line is "# scene: NAME" starts in that scene; one whose first two lines hold
# "# date: YYYY-MM-DD" plays on that date.
#   cmake -DGAME=<kestrel-city> -DDIR=<scenarios folder> -DNAME=<name> -DPREFS=<store file> -P RunScenarioParts.cmake
file(GLOB parts "${DIR}/${NAME}.*.scenario")
list(SORT parts COMPARE NATURAL)
file(REMOVE "${PREFS}" "${PREFS}-wal" "${PREFS}-shm")
foreach(part ${parts})
    message(STATUS "run: ${part}")
    set(scene_args "")
    file(STRINGS "${part}" first_line LIMIT_COUNT 1)
    if(first_line MATCHES "^# scene: (.+)$")
        set(scene_args --scene "${CMAKE_MATCH_1}")
    endif()
    file(STRINGS "${part}" head_lines LIMIT_COUNT 2)
    foreach(head_line ${head_lines})
        if(head_line MATCHES "^# date: (.+)$")
            list(APPEND scene_args --date "${CMAKE_MATCH_1}")
        endif()
    endforeach()
    execute_process(COMMAND "${GAME}" --prefs "${PREFS}" ${scene_args} --scenario "${part}" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${part} ended with exit code ${result}")
    endif()
endforeach()
file(REMOVE "${PREFS}" "${PREFS}-wal" "${PREFS}-shm")
