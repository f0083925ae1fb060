# Generates a small district into a fresh SQLite file, with the hospital's
# records in a second one, and times it once.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/bench.ini "[main]\ndriver=sqlite\ndatabase=${WORK}/bench.db\n"
  "[hospital]\ndriver=sqlite\ndatabase=${WORK}/hospital.db\n")
foreach(step "generate;--children;2000" "run;--repeat;1")
  execute_process(COMMAND ${BENCH} --settings ${WORK}/bench.ini ${step} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "tamberlo-bench ${step} failed: ${rc}")
  endif()
endforeach()
