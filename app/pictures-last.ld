/* The windows' pictures (the resources' data, kept uncompressed) lie after the rest of the
 * read-only data, not among it: the constants a start reads then share no page with pixels it
 * does not draw. Added to the linker's own layout of a Release build (deloplan_installed_program). */
SECTIONS { .rodata.pictures : { *(.rodata._ZL16qt_resource_data) } } INSERT AFTER .rodata;
