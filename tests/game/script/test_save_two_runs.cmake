# Two headless runs on an empty user directory: the first creates the profile with the defaults,
# the second loads it and leaves it byte for byte as it was.
# cmake -DGAME=<insurrecto> -DRES=<res dir> -DWORK=<scratch dir> -P test_save_two_runs.cmake

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(save "${WORK}/variable.save")

function(run_game out_var)
  execute_process(COMMAND "${GAME}" --headless --frames 2 --res "${RES}" --user-dir "${WORK}"
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the game ended with ${rc}:\n${out}\n${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

run_game(first)
string(FIND "${first}" "New save created.\nSave loaded successfully!\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "first run did not print the two lines in order:\n${first}")
endif()
if(NOT EXISTS "${save}")
  message(FATAL_ERROR "first run wrote no ${save}")
endif()
file(READ "${save}" created)
foreach(part [=["player_name":"Kestoval Games"]=] [=["unlocked_levels":["training"]]=] [=["gold":0,]=]
             [=["save_version":"1.0"]=] [=["player_health":100.0,]=])
  string(FIND "${created}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the new profile lacks ${part}:\n${created}")
  endif()
endforeach()

run_game(second)
string(FIND "${second}" "Save loaded successfully!" loaded)
string(FIND "${second}" "New save created." created_again)
if(loaded EQUAL -1 OR NOT created_again EQUAL -1)
  message(FATAL_ERROR "second run did not just load the profile:\n${second}")
endif()
file(READ "${save}" after HEX)
string(HEX "${created}" created_hex)
if(NOT after STREQUAL created_hex)
  message(FATAL_ERROR "second run changed the profile")
endif()
