// Linked into a lobby built with -finstrument-functions: writes, at exit, the offset of each
// function of the program into its file, in the order of their first calls, to the file named
// by LOBBY_FIRST_CALLS.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

#define NO_TRACE __attribute__((no_instrument_function))

enum { kSlots = 1 << 18 };
static void* seen[kSlots];
static unsigned long order[kSlots];
static unsigned count;
static void* base;
static char busy;  // a spin lock: other threads call traced functions too

NO_TRACE static void WriteOrder(void) {
    const char* path = getenv("LOBBY_FIRST_CALLS");
    FILE* f = path ? fopen(path, "w") : NULL;
    if (!f) return;
    for (unsigned i = 0; i < count; ++i) fprintf(f, "%lx\n", order[i]);
    fclose(f);
}

NO_TRACE static void Record(void* fn) {
    if (!base) {
        Dl_info info;
        if (!dladdr(fn, &info)) return;
        base = info.dli_fbase;
        atexit(WriteOrder);
    }
    unsigned long h = ((unsigned long)fn >> 4) * 0x9E3779B97F4A7C15ul >> 46;
    for (unsigned long i = h;; i = (i + 1) & (kSlots - 1)) {
        if (seen[i] == fn) return;
        if (!seen[i]) {
            seen[i] = fn;
            if (count < kSlots) order[count++] = (unsigned long)((char*)fn - (char*)base);
            return;
        }
    }
}

NO_TRACE void __cyg_profile_func_enter(void* fn, void* site) {
    (void)site;
    while (__atomic_test_and_set(&busy, __ATOMIC_ACQUIRE)) {
    }
    Record(fn);
    __atomic_clear(&busy, __ATOMIC_RELEASE);
}

NO_TRACE void __cyg_profile_func_exit(void* fn, void* site) {
    (void)fn;
    (void)site;
}
