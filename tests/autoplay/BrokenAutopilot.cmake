# An autoplay run whose autopilot brain does not load: the run fails with exit code 1 and a log
# line naming the file, and reports no mission. Runs on a copy of the assets in WORK.
#   cmake -DGAME=<kestrel-city> -DASSETS=<assets folder> -DWORK=<scratch folder> -P BrokenAutopilot.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${ASSETS}/" DESTINATION "${WORK}/assets")
file(WRITE "${WORK}/assets/brains/Autopilot.json" "{\"Layers\": 3}\n")
execute_process(COMMAND "${GAME}" --autoplay --mission 1 --prefs :memory: --date 2026-03-02 --assets assets
                        --log-level error --log game.log
                WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE result OUTPUT_VARIABLE report)
file(READ "${WORK}/game.log" log)
if(NOT result EQUAL 1 OR NOT log MATCHES "error: Autoplay: [^\n]*brains/Autopilot.json" OR log MATCHES "Autoplay report")
    message(FATAL_ERROR "exit code ${result}; stdout:\n${report}\nlog:\n${log}")
endif()
