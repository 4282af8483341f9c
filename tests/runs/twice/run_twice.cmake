# Two scripted runs on one user directory: the second sees what the first saved.
# cmake -DRUNNER=<scene-run> -DRES=<res dir> -DWORK=<scratch dir> -DFIRST=<script> -DSECOND=<script> -P run_twice.cmake

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
foreach(script "${FIRST}" "${SECOND}")
  execute_process(COMMAND "${RUNNER}" "${script}" --res "${RES}" --user-dir "${WORK}"
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script} ended with ${rc}:\n${out}\n${err}")
  endif()
endforeach()
