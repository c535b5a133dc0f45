# The game's options, run against the real program: every unusable value is refused before
# a window opens, with one line on stderr and exit code 2; the seeds the simulator takes, the
# game takes too. Run by CTest: cmake -DGAME=... -DSIM=... -DWORK=... -P GameOptions.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/levels-empty" "${WORK}/levels/classic")
file(WRITE "${WORK}/plain-file" "not a folder")

string(REPEAT "x" 5000 long)
set(cases
  "--seed|-1|--seed expects a whole number from 0 to 18446744073709551615, got \"-1\""
  "--seed|18446744073709551616|--seed expects a whole number from 0 to 18446744073709551615"
  "--seed|1e3|--seed expects a whole number"
  "--frames|-2|--frames expects a whole number from 0 to 1000000, got \"-2\""
  "--frames|99999999999|--frames expects a whole number from 0 to 1000000"
  "--bench-frames|1.5|--bench-frames expects a whole number from 0 to 1000000"
  "--size|10x10|--size expects WIDTHxHEIGHT from 90x160 to 8192x8192"
  "--size|540x1e3|--size expects WIDTHxHEIGHT"
  "--levels|${WORK}/missing|--levels ${WORK}/missing: does not exist"
  "--levels|/dev/null|--levels /dev/null: is not a folder"
  "--levels|/etc|--levels /etc: holds no classic/ or adventure/ folder of level files"
  "--levels|${WORK}/levels-empty|holds no classic/ or adventure/ folder of level files"
  "--data|/dev/null|--data /dev/null: is not a folder"
  "--data|${WORK}/plain-file|is not a folder"
  "--data|${WORK}/plain-file/below|--data ${WORK}/plain-file/below: cannot be made"
  "--tour|${WORK}/plain-file|--tour ${WORK}/plain-file: is not a folder"
  "--screenshot|${WORK}|give the name of a PNG file"
  "--tap|2,0.5@3|--tap cannot read \"2,0.5@3\""
  "--tap|0.5,0.5@1e309|--tap cannot read"
  "--wobble|${long}|unknown option \"--wobble\""
  "--bot|${long}|unknown option \"--bot\""
)
set(failures 0)
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(LENGTH parts n)
  if(NOT n EQUAL 3)
    message(FATAL_ERROR "bad case: ${c}")
  endif()
  list(GET parts 0 option)
  list(GET parts 1 value)
  list(GET parts 2 expected)
  execute_process(COMMAND "${GAME}" ${option} "${value}" --software
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 20)
  string(FIND "${err}" "${expected}" at)
  string(FIND "${err}" "gemfall: " start)
  string(REGEX MATCHALL "\n" breaks "${err}")
  list(LENGTH breaks lines)
  string(LENGTH "${err}" length)
  # Lines after the first may only be the usage text (options without a value print it).
  string(FIND "${err}" "\nusage:" usage)
  if(NOT rc EQUAL 2 OR at EQUAL -1 OR NOT start EQUAL 0 OR (lines GREATER 1 AND usage EQUAL -1) OR length GREATER 2000)
    message("FAIL ${option} <${value}>: exit ${rc}, stderr: ${err}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()

# The largest seed: taken by both programs (--help stops the game before it opens a window).
execute_process(COMMAND "${GAME}" --seed 18446744073709551615 --help RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message("FAIL the game refuses --seed 18446744073709551615: ${err}")
  math(EXPR failures "${failures} + 1")
endif()
execute_process(COMMAND "${SIM}" "${LEVEL}" --seed 18446744073709551615 --until 1 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"seed\":18446744073709551615")
  message("FAIL the simulator refuses --seed 18446744073709551615: ${err}")
  math(EXPR failures "${failures} + 1")
endif()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} option case(s) failed")
endif()
