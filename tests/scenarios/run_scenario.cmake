# Runs one scenario: krv7-script (or roster-script) on SCENARIO/script.txt in a fresh program folder under WORK.
# The run must pass and its transcript must be SCENARIO/transcript.txt to the byte.
#   cmake -DKRV7_SCRIPT=... -DSCENARIO=... -DWORK=... -P run_scenario.cmake
# With -DDAY_ENTRIES=make_day_entries the folder starts with the tournament day's comma-delimited
# pair (import/day-tm.csv, import/day-wr.csv, seed 38); with -DCUSTOM_FORMATS=make_custom_formats
# (and -DCATALOGUE_SOURCE) it starts with the custom format files SCENARIO/custom_formats.txt lists; with -DCHECK_TOURNEY=check_tourney the
# folder's data files must pass its checks at the end, the team scores the last list showed included,
# and with -DCHECK_PRINTED="--results-by-round FILE ..." so must what the run printed.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(DAY_ENTRIES)
  file(MAKE_DIRECTORY ${WORK}/folder/import)
  execute_process(COMMAND ${DAY_ENTRIES} 38 ${WORK}/folder/import day OUTPUT_QUIET RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "make_day_entries ended with ${made}")
  endif()
endif()
if(CUSTOM_FORMATS)
  file(MAKE_DIRECTORY ${WORK}/folder)
  execute_process(COMMAND ${CUSTOM_FORMATS} ${CATALOGUE_SOURCE} ${SCENARIO}/custom_formats.txt ${WORK}/folder
                  RESULT_VARIABLE made)
  if(NOT made EQUAL 0)
    message(FATAL_ERROR "make_custom_formats ended with ${made}")
  endif()
endif()
# What krv7-script and diff say goes to the test's output as it is.
execute_process(
  COMMAND ${KRV7_SCRIPT} ${SCENARIO}/script.txt --folder ${WORK}/folder --transcript ${WORK}/transcript.txt
  RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "krv7-script ended with ${code}; the program folder is kept in ${WORK}/folder")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCENARIO}/transcript.txt ${WORK}/transcript.txt
                RESULT_VARIABLE differs)
if(differs)
  find_program(DIFF diff)
  if(DIFF)
    execute_process(COMMAND ${DIFF} -u ${SCENARIO}/transcript.txt ${WORK}/transcript.txt)
  endif()
  message(FATAL_ERROR "The transcript is not the expected one. When the change is meant:\n"
                      "  cp ${WORK}/transcript.txt ${SCENARIO}/transcript.txt")
endif()
if(CHECK_TOURNEY)
  separate_arguments(printed_checks UNIX_COMMAND "${CHECK_PRINTED}")
  execute_process(COMMAND ${CHECK_TOURNEY} ${WORK}/folder --team-scores ${printed_checks} RESULT_VARIABLE faults)
  if(NOT faults EQUAL 0)
    message(FATAL_ERROR "check_tourney found faults; the program folder is kept in ${WORK}/folder")
  endif()
endif()
file(REMOVE_RECURSE ${WORK})
