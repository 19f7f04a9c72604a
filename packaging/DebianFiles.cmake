# Run by CPack on the staged tree before it packs it: what Debian asks of an installed package
# beyond the install tree. Manual pages are compressed (a .so page becomes a link to the page it
# names), the changelog, the copyright file and the short guide go to the package's documentation folder, and every
# mode is set here: whatever the source tree's modes (git archive writes 0664) or the umask, the
# package ships 0755 folders and programs and 0644 files.
set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(NOT IS_DIRECTORY ${usr})
  message(FATAL_ERROR "No staged tree at ${usr}")
endif()

function(compress file)
  execute_process(COMMAND gzip -9nf ${file} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Cannot compress ${file}")
  endif()
endfunction()

file(GLOB_RECURSE pages ${usr}/share/man/*.1)
foreach(page ${pages})
  file(STRINGS ${page} first LIMIT_COUNT 1)
  if(first MATCHES "^\\.so man1/(.+)$")
    file(REMOVE ${page})
    file(CREATE_LINK ${CMAKE_MATCH_1}.gz ${page}.gz SYMBOLIC)
  else()
    compress(${page})
  endif()
endforeach()

set(doc ${usr}/share/doc/${CPACK_PACKAGE_NAME})
file(MAKE_DIRECTORY ${doc})
file(COPY_FILE ${CPACK_DELOPLAN_DEBIAN_FOLDER}/copyright ${doc}/copyright)
# The short guide a user of the package reads: where the records are, the clean-up that is on by
# default and what to do before copying old day files.
file(COPY_FILE ${CPACK_DELOPLAN_DEBIAN_FOLDER}/README ${doc}/README)
file(COPY_FILE ${CPACK_DELOPLAN_DEBIAN_FOLDER}/changelog ${doc}/changelog.Debian)
compress(${doc}/changelog.Debian)

# The programs are the commands and the programs they start; everything else is data.
file(GLOB_RECURSE staged LIST_DIRECTORIES true ${usr}/*)
foreach(entry ${usr} ${staged})
  if(IS_SYMLINK ${entry})
    continue()
  elseif(IS_DIRECTORY ${entry} OR entry MATCHES "^${usr}/(bin/[^/]+|libexec/${CPACK_PACKAGE_NAME}/${CPACK_PACKAGE_NAME}(-agenda|-export|-notify)?)$")
    set(mode OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  else()
    set(mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()
  file(CHMOD ${entry} PERMISSIONS ${mode})
endforeach()
