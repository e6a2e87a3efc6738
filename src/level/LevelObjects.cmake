# Writes the game's table of hidden-object places from the art's object layout, so that the
# game and the pictures are laid out from one file.
#   cmake -DLAYOUT=assets/objects.txt -DOUTPUT=.../LevelObjects.inc -P LevelObjects.cmake
# Layout lines: `level index x y listScale kind width height`; `#` starts a comment. Every
# level 1..10 must list each object 1..10 exactly once; anything else stops the build with the
# file and line named.
cmake_minimum_required(VERSION 3.25)

# The problem on one plain line (CMake's own errors are wrapped), then the failure.
function(fail problem)
  message("${problem}")
  message(FATAL_ERROR "the level table was not written")
endfunction()

set(levels 10)
set(objects 10)
set(number "-?[0-9]+(\\.[0-9]+)?")
set(row "^[ \t]*([0-9]+)[ \t]+([0-9]+)[ \t]+(${number})[ \t]+(${number})[ \t]+(${number})[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]+[0-9]+[ \t]+[0-9]+[ \t]*$")

file(STRINGS "${LAYOUT}" lines)
set(line_no 0)
foreach(line IN LISTS lines)
  math(EXPR line_no "${line_no} + 1")
  string(REGEX REPLACE "#.*$" "" line "${line}")
  if(line MATCHES "^[ \t\r]*$")
    continue()
  endif()
  if(NOT line MATCHES "${row}")
    fail("${LAYOUT}:${line_no}: expected level index x y listScale kind width height")
  endif()
  set(level ${CMAKE_MATCH_1})
  set(index ${CMAKE_MATCH_2})
  if(level LESS 1 OR level GREATER ${levels} OR index LESS 1 OR index GREATER ${objects})
    fail("${LAYOUT}:${line_no}: level ${level} object ${index} is outside 1..10")
  endif()
  if(DEFINED place_${level}_${index})
    fail("${LAYOUT}:${line_no}: level ${level} object ${index} is listed twice")
  endif()
  # Float fields: a whole number keeps its value exactly, a fraction is rounded as a float
  # literal would be.
  set(place_${level}_${index} "{${CMAKE_MATCH_3}, ${CMAKE_MATCH_5}, ${CMAKE_MATCH_7}}")
endforeach()

set(text "// Generated at build time from ${LAYOUT_NAME}: edit that file, not this one.\n")
string(APPEND text "// Each entry: design x, design y, find-list scale of objects 1..10 of a level.\n")
string(APPEND text "// clang-format off\n")
string(APPEND text "inline constexpr ObjectPlace kObjectPlaces[kLevelCount][kObjectCount] = {\n")
foreach(level RANGE 1 ${levels})
  set(entries "")
  foreach(index RANGE 1 ${objects})
    if(NOT DEFINED place_${level}_${index})
      fail("${LAYOUT}: level ${level} has no object ${index}")
    endif()
    list(APPEND entries "${place_${level}_${index}}")
  endforeach()
  list(JOIN entries ", " joined)
  string(APPEND text "    {${joined}}, // level ${level}\n")
endforeach()
string(APPEND text "};\n// clang-format on\n")

file(WRITE "${OUTPUT}" "${text}")
