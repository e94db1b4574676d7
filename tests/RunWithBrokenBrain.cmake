# Plays SCENARIO on a copy of the game's assets in which one brain file is broken, so a scenario can
# show that its characters stand still and the mission still plays. The copy lives in WORK, and the
# game runs there with the relative path "assets", so the log names the file the same way on
# every machine.
#   cmake -DGAME=<kestrel-city> -DASSETS=<assets folder> -DWORK=<scratch folder> -DBRAIN=<brains/NAME.json>
#         -DBROKEN=<file whose text replaces it> -DSCENARIO=<scenario> -P RunWithBrokenBrain.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${ASSETS}/" DESTINATION "${WORK}/assets")
file(COPY_FILE "${BROKEN}" "${WORK}/assets/${BRAIN}")
execute_process(COMMAND "${GAME}" --prefs :memory: --assets assets --scenario "${SCENARIO}"
    WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${SCENARIO} ended with exit code ${result}")
endif()
