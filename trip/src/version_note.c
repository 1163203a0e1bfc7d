/* Version information carried in the library's ELF notes (readelf -n). */
#include <stdint.h>

struct trip_version_note {
    uint32_t namesz;
    uint32_t descsz;
    uint32_t type;
    char name[8];
    char desc[44];
};

__attribute__((used, section(".note.trip.version"), aligned(4))) static const struct trip_version_note trip_version_note = {
    5, 43, 1, "trip", "Trip Communication component, version 1.00"};
