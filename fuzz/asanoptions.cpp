// Options every fuzz target starts with. AddressSanitizer keeps freed memory in a
// quarantine of 256 MB by default, to catch use after free: a fuzz run's resident
// size then climbs for minutes although nothing leaks and no cache of Suplent grows
// (fuzz_ini: about 480 MB after 3 minutes; with this quarantine about 130 MB).
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=32";
}
