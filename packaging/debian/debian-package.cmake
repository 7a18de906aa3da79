# What makes the package one as Debian ships them: a compressed manual page and
# changelog, the copyright, the lintian overrides, the maintainer scripts with
# the conffiles (the log rotation of the service's board and the refresh's
# settings, installed with the units), and a stripped binary.

# gzip -n leaves out the name and time, so that the same sources give the same
# package.
function(vinta_gzip source output)
  add_custom_command(OUTPUT ${output}
                     COMMAND sh -c "gzip -9n <\"$0\" >\"$1\"" ${source} ${output}
                     DEPENDS ${source} VERBATIM)
endfunction()
vinta_gzip(${CMAKE_SOURCE_DIR}/man/bbsvinta.1 ${CMAKE_BINARY_DIR}/bbsvinta.1.gz)
vinta_gzip(${CMAKE_SOURCE_DIR}/packaging/debian/changelog ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
add_custom_target(vinta_compressed_documents ALL
                  DEPENDS ${CMAKE_BINARY_DIR}/bbsvinta.1.gz ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
install(FILES ${CMAKE_BINARY_DIR}/bbsvinta.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/changelog.Debian.gz packaging/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES packaging/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME bbsvinta)

# Stripped as dh_strip strips (the compilers' names in .comment go too), with
# the debugging information in bbsvinta.debug beside it, which the binary names
# (its GNU debuglink) and which its build ID matches.
if(VINTA_DEBIAN_BUILD)
  add_custom_command(TARGET bbsvinta POST_BUILD
                     COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:bbsvinta> $<TARGET_FILE:bbsvinta>.debug
                     COMMAND ${CMAKE_OBJCOPY} --strip-all --remove-section=.comment
                             --add-gnu-debuglink=$<TARGET_FILE:bbsvinta>.debug $<TARGET_FILE:bbsvinta>
                     VERBATIM)
endif()

set(CPACK_DEBIAN_PACKAGE_DEPENDS adduser)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_SOURCE_DIR}/packaging/debian/postinst
    ${CMAKE_SOURCE_DIR}/packaging/debian/prerm
    ${CMAKE_SOURCE_DIR}/packaging/debian/postrm
    ${CMAKE_SOURCE_DIR}/packaging/debian/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
