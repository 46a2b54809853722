# cmake -DMODULE=FILE -DDESTINATION=FOLDER -P CopyModule.cmake
# Copies a module beside an executable without the execute permission, so
# that the scripts that run every executable of a folder never run it; the
# loader maps it all the same. The copy is newer than the module, so the
# build sees it up to date.
get_filename_component(name ${MODULE} NAME)
file(COPY_FILE ${MODULE} ${DESTINATION}/${name})
file(CHMOD ${DESTINATION}/${name} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(TOUCH ${DESTINATION}/${name})
