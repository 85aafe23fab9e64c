# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DSCRIPT=<CopiaSeAssente.cmake> -DESEMPIO=<data/Quotalix.ini> -DLAVORO=<dir> -P ...
# The build's copy of the example settings: made when there is no settings
# file beside the program, never over one the user has edited.
file(REMOVE_RECURSE "${LAVORO}")
file(MAKE_DIRECTORY "${LAVORO}")
set(destinazione "${LAVORO}/Quotalix.ini")

execute_process(COMMAND ${CMAKE_COMMAND} -DSORGENTE=${ESEMPIO} -DDESTINAZIONE=${destinazione}
                        -P ${SCRIPT} RESULT_VARIABLE esito)
file(READ "${ESEMPIO}" esempio)
file(READ "${destinazione}" copiato)
if(NOT esito EQUAL 0 OR NOT copiato STREQUAL esempio)
  message(FATAL_ERROR "the example settings were not put beside the program")
endif()

set(modificato "[COMMISSIONI]\npercentuale=0,1\nminimo=1\nmassimo=5\n[TASSAZIONE]\naliquota=12,5\n")
file(WRITE "${destinazione}" "${modificato}")
execute_process(COMMAND ${CMAKE_COMMAND} -DSORGENTE=${ESEMPIO} -DDESTINAZIONE=${destinazione}
                        -P ${SCRIPT} RESULT_VARIABLE esito)
file(READ "${destinazione}" dopo)
if(NOT esito EQUAL 0 OR NOT dopo STREQUAL modificato)
  message(FATAL_ERROR "the user's settings were overwritten")
endif()
file(REMOVE_RECURSE "${LAVORO}")
