# Two headless starts, each over a different broken save file: both files are kept, each start
# says so on the console, and the second leaves a screenshot with its toast.
# cmake -DGAME=<insurrecto> -DRES=<res dir> -DWORK=<scratch dir> -P test_save_broken_starts.cmake

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(told "The save file could not be read, so the profile was reset. The old file is kept as ")

foreach(start 1 2)
  if(start EQUAL 1)
    set(broken "{\"gold\":")
    set(kept "variable.save.bad")
  else()
    set(broken "[\"not a profile\"")
    set(kept "variable.save.bad.1")
  endif()
  file(WRITE "${WORK}/variable.save" "${broken}")
  execute_process(COMMAND "${GAME}" --headless --frames 20 --seed 1 --res "${RES}" --user-dir "${WORK}"
                          --screenshot "${WORK}/start${start}.png"
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "start ${start} ended with ${rc}:\n${out}\n${err}")
  endif()
  string(FIND "${out}" "${told}${WORK}/${kept}.\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "start ${start} did not say where the file was kept:\n${out}")
  endif()
  file(READ "${WORK}/${kept}" content)
  if(NOT content STREQUAL broken)
    message(FATAL_ERROR "${kept} holds \"${content}\", not the broken file of start ${start}")
  endif()
endforeach()
file(READ "${WORK}/variable.save.bad" first)
if(NOT first STREQUAL "{\"gold\":")
  message(FATAL_ERROR "the second start lost the first broken file")
endif()
if(NOT EXISTS "${WORK}/start2.png")
  message(FATAL_ERROR "the second start left no screenshot")
endif()
