// libsndfile 1.2.0 leaves libvorbis's stream info behind when an Ogg Vorbis
// header is broken; nothing outside the library can free it. The leak checker
// of sanitizer builds ignores that one allocation and nothing else.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:vorbis_info_init\n";
}
