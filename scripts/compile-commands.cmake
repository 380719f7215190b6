# cmake -DDATABASE=compile_commands.json -DOUT=file -P compile-commands.cmake
# Writes one "directory<TAB>command" line per entry, without the -o/-c tail the
# syntax check does not want (it runs the command with -fsyntax-only instead).
file(READ "${DATABASE}" database)
string(JSON count LENGTH "${database}")
set(lines "")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    string(JSON directory GET "${database}" ${index} directory)
    string(JSON command GET "${database}" ${index} command)
    string(JSON source GET "${database}" ${index} file)
    # CMake writes "... -o OBJECT -c SOURCE" last: keep the flags, then the source.
    string(REGEX REPLACE " -o [^ ]+ -c [^ ]+$" "" flags "${command}")
    if(flags STREQUAL command)
      message(FATAL_ERROR "unexpected compile command for ${source}: ${command}")
    endif()
    string(APPEND lines "${directory}\t${flags} ${source}\n")
  endforeach()
endif()
file(WRITE "${OUT}" "${lines}")
