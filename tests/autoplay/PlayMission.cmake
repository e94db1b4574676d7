# The autopilot plays one mission headless from the home menu, once per seed, and every run must
# complete. The first seed's run is played twice and the two logs must be the same byte for byte;
# each seed's log must have the hash that log-hashes.txt keeps for it, so a change of behaviour
# shows as a changed hash (scripts/autoplay-hashes refreshes the file; the change must explain it).
#   cmake -DGAME=<kestrel-city> -DMISSION=<1..10> -DSEEDS=<a;b> -DDATE=<YYYY-MM-DD> -DHASHES=<file>
#         -DOUT=<folder> -P PlayMission.cmake
file(MAKE_DIRECTORY "${OUT}")
file(STRINGS "${HASHES}" kept REGEX "^mission ${MISSION} seed ")
set(first TRUE)
foreach(seed ${SEEDS})
    set(runs 1)
    if(first)
        set(runs 1 2)
    endif()
    foreach(run ${runs})
        set(log "${OUT}/mission${MISSION}-seed${seed}-run${run}.log")
        set(json "${OUT}/mission${MISSION}-seed${seed}-run${run}.json")
        file(REMOVE "${log}" "${json}")
        execute_process(COMMAND "${GAME}" --autoplay --mission ${MISSION} --seed ${seed} --date ${DATE}
                                --prefs :memory: --log-level warning --log "${log}" --report "${json}"
                        RESULT_VARIABLE result OUTPUT_VARIABLE report)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "mission ${MISSION}, seed ${seed}: exit code ${result}\n${report}(log: ${log})")
        endif()
    endforeach()
    # The report file holds every figure, and the log the same game figures.
    file(READ "${OUT}/mission${MISSION}-seed${seed}-run1.json" report_json)
    foreach(key mission outcome game_seconds kills shots_fired shots_hit damage_taken coins_earned frames real_seconds
                wall_seconds speed_up)
        string(JSON value ERROR_VARIABLE missing GET "${report_json}" ${key})
        if(missing)
            message(FATAL_ERROR "mission ${MISSION}, seed ${seed}: the report file lacks \"${key}\"")
        endif()
    endforeach()
    string(JSON outcome GET "${report_json}" outcome)
    string(JSON kills GET "${report_json}" kills)
    file(STRINGS "${OUT}/mission${MISSION}-seed${seed}-run1.log" logged REGEX "^Autoplay report: kills ")
    if(NOT outcome STREQUAL "complete" OR NOT logged STREQUAL "Autoplay report: kills ${kills}")
        message(FATAL_ERROR "mission ${MISSION}, seed ${seed}: report ${outcome}, ${kills} kills; log: ${logged}")
    endif()
    if(first)
        execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/mission${MISSION}-seed${seed}-run1.log"
                                "${OUT}/mission${MISSION}-seed${seed}-run2.log" RESULT_VARIABLE differ)
        if(NOT differ EQUAL 0)
            message(FATAL_ERROR "mission ${MISSION}, seed ${seed}: two runs wrote different logs (${OUT})")
        endif()
        set(first FALSE)
    endif()
    file(SHA256 "${OUT}/mission${MISSION}-seed${seed}-run1.log" hash)
    set(line "mission ${MISSION} seed ${seed} ${hash}")
    list(FIND kept "${line}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "mission ${MISSION}, seed ${seed}: the log's hash is ${hash}, not the one "
                            "${HASHES} keeps; if the change of behaviour is meant, run scripts/autoplay-hashes "
                            "and explain it in the commit (log: ${OUT}/mission${MISSION}-seed${seed}-run1.log)")
    endif()
    message(STATUS "${line}\n${report}")
endforeach()
