# The stage's hint (the proven replay's jumps: where the hero stood, how it
# was launched, the press and the drag) is read off the shipped replay by
# playing it in this build's game at build time: Hints/D_<d>_S_<s>.txt in
# the generated assets, installed with them (the replays themselves stay
# the developers'). A replay that no longer clears its stage leaves its
# stage without a hint, with a warning.
file(GLOB LEAPSTONE_REPLAYS CONFIGURE_DEPENDS ${LEAPSTONE_ASSET_DIR}/Replays/*.txt)
set(LEAPSTONE_HINTS "")
foreach(replay ${LEAPSTONE_REPLAYS})
  get_filename_component(stem ${replay} NAME_WE)
  set(hint ${LEAPSTONE_GEN_ASSET_DIR}/Hints/${stem}.txt)
  set(map "")
  if(stem MATCHES "^D_([0-9]+)_S_[0-9]+$")
    set(map ${LEAPSTONE_ASSET_DIR}/Prefabs/Dungeon/${CMAKE_MATCH_1}/${stem}.tmj)
  endif()
  add_custom_command(
    OUTPUT ${hint}
    COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:leapstone> -DREPLAY=${replay} -DHINT=${hint}
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/hint_runs/${stem} -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/MakeReplayHint.cmake
    DEPENDS leapstone ${replay} ${map} ${CMAKE_CURRENT_SOURCE_DIR}/cmake/MakeReplayHint.cmake
    COMMENT "Reading the hint of ${stem} off its replay"
    VERBATIM)
  list(APPEND LEAPSTONE_HINTS ${hint})
endforeach()
add_custom_target(replay_hints ALL DEPENDS ${LEAPSTONE_HINTS})
