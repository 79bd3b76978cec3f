# cmake -DGAME=leapstone -DREPLAY=D_0_S_3.txt -DHINT=out.txt -DWORK=dir -P MakeReplayHint.cmake
# Plays the replay headless and keeps its "jump" trace lines, in order, as the stage's hint.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# A sanitizer build's game reports its leaks at exit; the hint wants the play, not that verdict.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(COMMAND ${GAME} --headless --quiet --replay ${REPLAY} --save-dir ${WORK}/save --trace ${WORK}/trace.jsonl
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
get_filename_component(name ${REPLAY} NAME)
set(text "# The jumps of the proven replay ${name} (written at build time from its trace): one JSON object a line.\n")
if(status EQUAL 0)
  file(STRINGS ${WORK}/trace.jsonl jumps REGEX "\"ev\":\"jump\"")
  foreach(line ${jumps})
    string(APPEND text "${line}\n")
  endforeach()
else()
  message(WARNING "replay ${REPLAY} does not clear its stage (status ${status}); the stage has no hint. ${errors}")
endif()
file(WRITE ${HINT} "${text}")
file(REMOVE_RECURSE ${WORK})
