# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack on the archive's staged folder before it is packed. The
# install wrote a desktop entry for the staging folder, which exists nowhere
# once the archive is extracted: the entry names the program plainly
# instead, and registra-desktop.sh writes the one the desktop uses, with the
# path where the folder was extracted.
set(voce "${CPACK_TEMPORARY_DIRECTORY}/share/applications/quotalix.desktop")
file(READ "${voce}" testo)
string(REGEX REPLACE "\nExec=[^\n]*" "\nExec=quotalix" testo "${testo}")
string(REGEX REPLACE "\nPath=[^\n]*" "" testo "${testo}")
file(WRITE "${voce}" "${testo}")
