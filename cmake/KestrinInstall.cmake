# What `cmake --install` puts where (see the top-level CMakeLists.txt for
# the folders): the programs, the Norvane libraries, the schemas and the
# sample load, the desktop entry, the icon and the man page.

# The programs a user runs, and the COM-port switch tool the main window
# starts beside itself.
foreach(program kestrin kestrin-ports kestrin-phone kestrin-stelbo kestrin-mkload
                TwinlexSwitchTool)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# The libraries find one another beside themselves.
foreach(library kolm zelto vaxa pelvo gps_kolm miodll)
  if(TARGET ${library})
    set_target_properties(${library} PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS ${library} LIBRARY DESTINATION ${KESTRIN_INSTALL_LIBDIR})
  endif()
endforeach()

# Read-only data: the schemas, the sample load with its console
# configurations (written into bin/examples by the build), and the GPS DA.
# The one-button window's pictures are installed where app/ draws them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/schemas DESTINATION ${KESTRIN_INSTALL_DATADIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/examples DESTINATION ${KESTRIN_INSTALL_DATADIR}
        PATTERN images EXCLUDE)
foreach(file gps_DA.bin scat.txt)
  install(FILES ${CMAKE_BINARY_DIR}/bin/${file} DESTINATION ${KESTRIN_INSTALL_DATADIR} OPTIONAL)
endforeach()

# The desktop: the window starts in the sample load's folder, where it
# finds its preset (rom/) and DA. The entry is written when it is
# installed, so that it names the prefix of `cmake --install --prefix`.
if(KESTRIN_BUILD_WINDOW)
  install(CODE "
    set(KESTRIN_DESKTOP_FOLDER \"\${CMAKE_INSTALL_PREFIX}/${KESTRIN_INSTALL_DATADIR}/examples\")
    configure_file(\"${PROJECT_SOURCE_DIR}/data/kestrin.desktop.in\"
                   \"${CMAKE_BINARY_DIR}/data/kestrin.desktop\" @ONLY)")
  install(FILES ${CMAKE_BINARY_DIR}/data/kestrin.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/data/kestrin.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/data/kestrin.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
