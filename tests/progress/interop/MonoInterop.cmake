# Checks the save file against .NET's BinaryFormatter as Mono ships it: Mono reads the profiles
# gemfall-profile writes, and gemfall-profile reads the one Mono writes.
#   cmake -DTOOL=<gemfall-profile> -DSOURCE=<this folder> -DWORK=<scratch folder> -P MonoInterop.cmake
# In a cross build EMULATOR (a ;-list) runs the tool built for the target.
# Prints "SKIPPED: ..." (the test counts as skipped) only when mcs or mono is not installed.
find_program(MCS mcs)
find_program(MONO mono)
if(NOT MCS OR NOT MONO)
  message("SKIPPED: mcs and mono are needed (Debian packages mono-mcs and mono-runtime)")
  return()
endif()

if(EMULATOR)
  set(TOOL ${EMULATOR} ${TOOL})
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run("${MCS}" -nologo -out:Game.exe "${SOURCE}/ProfileInterop.cs")

# Gemfall writes, Mono reads.
run(${TOOL} --new new.dat)
run("${MONO}" Game.exe check-new new.dat)
run(${TOOL} --win classic 1 3 1500 won.dat)
run(${TOOL} --win classic 1 3 1200 won.dat)
run(${TOOL} --win classic 2 1 300 won.dat)
run(${TOOL} --win adventure 80 2 999 won.dat)
run("${MONO}" Game.exe check-won won.dat)

# Mono writes, Gemfall reads.
run("${MONO}" Game.exe write mono.dat)
run(${TOOL} mono.dat)
set(expected
  "classic: 20 levels"
  "classic 1 id=0 unlock=1 star=1 score=0 best=0"
  "classic 20 id=19 unlock=1 star=2 score=1900 best=2850"
  "adventure: 3 levels"
  "adventure 1 id=0 unlock=1 star=3 score=2147483647 best=2147483647"
  "adventure 3 id=2 unlock=0 star=0 score=0 best=0")
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "gemfall-profile did not print \"${line}\" for Mono's profile:\n${out}")
  endif()
endforeach()

# A damaged file is reported and left exactly as it was, also when asked to record a win.
execute_process(COMMAND head -c 300 "${WORK}/won.dat" OUTPUT_FILE "${WORK}/damaged.dat")
file(SHA256 "${WORK}/damaged.dat" before)
foreach(args IN ITEMS "damaged.dat" "--win;classic;1;3;10;damaged.dat")
  execute_process(COMMAND ${TOOL} ${args} WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(rc EQUAL 0 OR NOT err MATCHES "damaged: ")
    message(FATAL_ERROR "gemfall-profile ${args} did not report the damaged file (${rc}): ${err}")
  endif()
endforeach()
file(SHA256 "${WORK}/damaged.dat" after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "gemfall-profile changed a damaged file")
endif()
message("Mono and Gemfall read each other's profiles; a damaged one is reported and kept")
