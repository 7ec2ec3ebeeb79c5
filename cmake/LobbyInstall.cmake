# `cmake --install BUILD --prefix PREFIX` lays the lobby out the freedesktop way:
#   PREFIX/lib/lobby/            the program folder: lobby, tlbrowser, sounds/alert.wav
#                                (the programs find their hosts and sounds beside themselves)
#   PREFIX/bin/lobby             a link to the program in its folder
#   PREFIX/share/applications/lobby.desktop            the applications-menu launcher
#   PREFIX/share/icons/hicolor/NxN/apps/lobby.png      the program icon in every size
# The skin is built into the program; it needs no files of its own.
include_guard(GLOBAL)

set(LOBBY_PROGRAM_FOLDER lib/lobby)
set(LOBBY_ICON_SIZES 16 24 32 48 64 128 256)

# The icons are drawn by skin_art at build time, like the skin's own pictures.
set(icon_root ${PROJECT_BINARY_DIR}/share/icons/hicolor)
set(icon_files)
foreach(size IN LISTS LOBBY_ICON_SIZES)
  set(icon ${icon_root}/${size}x${size}/apps/lobby.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_root}/${size}x${size}/apps
    COMMAND skin_art --icon ${icon} --size ${size}
    DEPENDS skin_art
    COMMENT "Drawing the ${size}-pixel program icon"
    VERBATIM)
  list(APPEND icon_files ${icon})
endforeach()
add_custom_target(lobby_icons ALL DEPENDS ${icon_files})

install(TARGETS lobby tlbrowser RUNTIME DESTINATION ${LOBBY_PROGRAM_FOLDER})
if(TARGET alert_sound)
  install(FILES ${PROJECT_BINARY_DIR}/bin/sounds/alert.wav DESTINATION ${LOBBY_PROGRAM_FOLDER}/sounds)
endif()
install(DIRECTORY ${icon_root} DESTINATION share/icons)

# The link in bin/ and the launcher name the prefix given to `cmake --install`, known only then.
install(CODE [[
  set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  file(MAKE_DIRECTORY "${root}/bin" "${root}/share/applications")
  file(CREATE_LINK ../lib/lobby/lobby "${root}/bin/lobby" SYMBOLIC)
  # Exec quotes the path: inside the quotes \ " ` $ are escaped, then \ once more for the file;
  # % is a field code unless doubled.
  set(exec "${CMAKE_INSTALL_PREFIX}/bin/lobby")
  string(REPLACE "%" "%%" exec "${exec}")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  foreach(c "\"" "`" "$")
    string(REPLACE "${c}" "\\${c}" exec "${exec}")
  endforeach()
  string(REPLACE "\\" "\\\\" exec "${exec}")
  file(WRITE "${root}/share/applications/lobby.desktop" "[Desktop Entry]
Type=Application
Version=1.0
Name=澜星游戏大厅
GenericName=Game Lobby
Comment=Sign in, find web games and play them in tabs
Exec=\"${exec}\"
Icon=lobby
Terminal=false
Categories=Game;
StartupNotify=true
")
  message(STATUS "Installing: ${root}/bin/lobby and ${root}/share/applications/lobby.desktop")
]])
