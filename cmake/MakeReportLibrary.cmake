# Writes the report library that is installed with the program: the demo world's "replib",
# whose library entries then name no flash-disk directory (the user picks one for a module).
#   cmake -DCLI=velorm-cli -DOUT=DIR -P MakeReportLibrary.cmake
set(world ${OUT}-world)
file(REMOVE_RECURSE ${world} ${OUT})
# A fixed clock, so every build installs the same files.
execute_process(COMMAND ${CLI} demo --clock "2024-03-15 10:30" --out ${world} OUTPUT_QUIET
                COMMAND_ERROR_IS_FATAL ANY)
file(COPY ${world}/replib/ DESTINATION ${OUT})
file(REMOVE_RECURSE ${world})
file(GLOB_RECURSE linkFiles ${OUT}/Moduls/*.ini)
foreach(linkFile IN LISTS linkFiles)
    file(READ ${linkFile} text)
    string(REGEX REPLACE "\nWayFlash=[^\n]*" "\nWayFlash=" text "${text}")
    file(WRITE ${linkFile} "${text}")
endforeach()
