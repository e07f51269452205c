# The determinism check's scripted flights compiled to WebAssembly and run by node: the page's
# own game objects with the flight program instead of the page's main. It reads the content
# folder straight from the disk (NODERAWFS), so no data is packed, and prints "LEVEL HASH" per
# level for scripts/check-flight-hashes.sh to compare with the native record.
add_executable(skyparcel_flight_hashes EXCLUDE_FROM_ALL ${ROOT}/tests/e2e/DeterminismMain.cpp
                                                        ${ROOT}/tests/e2e/DeterminismFlight.cpp)
target_link_libraries(skyparcel_flight_hashes PRIVATE skyparcel_game)
set_target_properties(skyparcel_flight_hashes PROPERTIES SUFFIX ".js")
# Node's own fetch cannot read a file path, so the module is compiled synchronously from the file.
target_link_options(skyparcel_flight_hashes PRIVATE
    -fwasm-exceptions
    -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864)

# The replay tool for node: records a scripted run to a file and checks one, so a recording made
# in the browser's build verifies natively and the other way round (scripts/check-replays-across.sh).
add_executable(skyparcel_replay_tool EXCLUDE_FROM_ALL ${ROOT}/tests/e2e/ReplayToolMain.cpp)
target_link_libraries(skyparcel_replay_tool PRIVATE skyparcel_game)
set_target_properties(skyparcel_replay_tool PROPERTIES SUFFIX ".js")
target_link_options(skyparcel_replay_tool PRIVATE
    -fwasm-exceptions
    -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864)
