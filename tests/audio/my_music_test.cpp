/*
 * Tests the user's own songs beside the game's tracker modules: when songs replace a module,
 * fades, skipping broken songs, emptying the library, file naming, saving dropped files, and the
 * mixer's song resampling and stop fade. A Rig owns an engine whose output never pulls audio, so
 * sound only comes from renderStereo calls the test makes, with update between pieces as frames
 * would call it. FakeLibrary hands the engine list and load closures that read its map live, so a
 * test can change songs after connecting and count every load attempt. The module loader returns
 * the same tiny module for any name, so every playMusic name loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "audio/audio_engine.h"
#include "audio/music_library.h"
#include "audio/wav_writer.h"
#include "core/log.h"
#include "tests/audio/psm_fixtures.h"
#include "tests/data/temp_dir.h"

using namespace kst;

namespace {

// Songs are written at this same rate, so level checks need no allowance for resampling.
constexpr int kRate = 48000;

// start ignores the mixer, so nothing is rendered unless the test calls renderStereo itself, as
// Rig::render does.
class ManualOutput : public AudioOutput {
  public:
    int rate() const override { return kRate; }
    void start(AudioMixer&) override {}
};

// A song holding one level on both sides, at the output's rate.
std::vector<uint8_t> levelSong(float level, double seconds) {
    // The frame count is seconds times the rate, e.g. 0.2 s gives 9600 frames; the same buffer
    // feeds both sides.
    std::vector<float> v(static_cast<size_t>(seconds * kRate), level);
    return writeWavStereo16(v, v, kRate);
}

// A library the test can change under the engine.
struct FakeLibrary {
    std::map<int64_t, MusicRecord> songs;
    int loads = 0;

    void add(const std::string& name, std::vector<uint8_t> bytes) {
        MusicRecord r;
        // Ids follow the map's size, so the first song is 1 and the second 2; after songs.clear()
        // numbering starts again at 1, which the stale-list case relies on when it erases id 1.
        r.id = static_cast<int64_t>(songs.size()) + 1;
        r.name = name;
        r.data = std::move(bytes);
        songs[r.id] = std::move(r);
    }
    MusicLibrary library() {
        MusicLibrary lib;
        // Listing copies only the id and name and leaves the other fields zero or empty, so song
        // bytes reach the engine only through load.
        lib.list = [this] {
            std::vector<MusicRecord> out;
            for (const auto& [id, r] : songs) out.push_back({r.id, r.name, 0, "", {}});
            return out;
        };
        // Every call counts, misses included, so the tests can count tries; an id no longer in the
        // map yields nullopt.
        lib.load = [this](int64_t id) -> std::optional<std::vector<uint8_t>> {
            ++loads;
            auto it = songs.find(id);
            if (it == songs.end()) return std::nullopt;
            return it->second.data;
        };
        return lib;
    }
};

// The name is ignored: "MENU.PSM", "arena3.psm" and "END.PSM" all get the same two-row,
// one-channel module.
AudioEngine::FileLoader modules() {
    return [](const std::string&) -> std::optional<std::vector<uint8_t>> {
        return test::oneChannel(2, {{0, 0, psmNote(4, 0), 0, 100}}).bytes();
    };
}

struct Rig {
    FakeLibrary lib;
    AudioEngine engine;
    std::vector<std::string> said;
    int failed = 0;

    Rig() {
        // The empty middle argument and the fixed module loader mean modules always load; onSong
        // and onMyMusicFailed record what the engine reports.
        engine.init([] { return std::make_unique<ManualOutput>(); }, {}, modules());
        engine.setMusicVolume(1);
        engine.onSong = [this](const std::string& name) { said.push_back(name); };
        engine.onMyMusicFailed = [this] { ++failed; };
    }
    void connect() { engine.setMusicLibrary(lib.library()); }
    AudioMixer& mixer() { return *engine.mixer(); }
    // Renders n frames with an update every 1/60 s, as the game's frames
    // would; returns the left side.
    std::vector<float> render(size_t n) {
        std::vector<float> l(n), r(n);
        for (size_t done = 0; done < n; done += kRate / 60) {
            engine.update();
            const size_t piece = std::min<size_t>(kRate / 60, n - done);
            mixer().renderStereo(l.data() + done, r.data() + done, piece);
        }
        return l;
    }
};

}  // namespace

TEST(MyMusic, FightsModePlaysANewSongEveryFightAndTheModuleElsewhere) {
    Rig rig;
    for (const char* name : {"One", "Two", "Three"}) rig.lib.add(name, levelSong(0.25f, 2));
    rig.connect();
    rig.engine.setMyMusicMode("fights");
    EXPECT_EQ(rig.engine.myMusicCount(), 3u);

    rig.engine.playMusic("MENU.PSM");
    rig.render(256);
    EXPECT_TRUE(rig.mixer().hasMusic());
    EXPECT_FALSE(rig.mixer().hasSong());
    EXPECT_EQ(rig.engine.nowPlaying(), "");

    std::string last;
    // Twelve fights cycle five arena names over three songs, so a repeat would show within a few
    // fights.
    for (int fight = 0; fight < 12; ++fight) {
        rig.engine.playMusic("arena" + std::to_string(fight % 5) + ".psm");
        rig.render(256);
        EXPECT_TRUE(rig.mixer().hasSong());
        EXPECT_NE(rig.engine.nowPlaying(), last) << "the same song twice in a row";
        last = rig.engine.nowPlaying();
    }
    rig.render(kRate / 10);
    EXPECT_FALSE(rig.mixer().hasMusic());  // the module was stopped for the songs
    EXPECT_FALSE(rig.said.empty());

    rig.engine.playMusic("MENU.PSM");
    rig.render(kRate / 10);
    EXPECT_TRUE(rig.mixer().hasMusic());
    EXPECT_FALSE(rig.mixer().hasSong());
    EXPECT_EQ(rig.engine.nowPlaying(), "");
}

TEST(MyMusic, AlwaysModeKeepsTheSongOutsideFightsAndFadesItIn) {
    Rig rig;
    rig.lib.add("Only", levelSong(0.5f, 3));
    rig.connect();
    rig.engine.setMyMusicMode("always");
    rig.engine.playMusic("MENU.PSM");
    EXPECT_EQ(rig.engine.nowPlaying(), "Only");
    EXPECT_EQ(rig.said, std::vector<std::string>{"Only"});
    // The gain rises in a straight line from 0 to the music volume over 1.2 s.
    const std::vector<float> l = rig.render(static_cast<size_t>(1.4 * kRate));
    // At 0.3 s the fade gain is 0.3 / 1.2 = 0.25, times the song's level 0.5 gives 0.125; at 0.6 s
    // it is 0.5 × 0.5, and at 1.3 s the fade is over and only the level remains.
    EXPECT_NEAR(l[kRate * 3 / 10], 0.5f * 0.25f, 0.01f);
    EXPECT_NEAR(l[kRate * 6 / 10], 0.5f * 0.5f, 0.01f);
    EXPECT_NEAR(l[kRate * 13 / 10], 0.5f, 0.01f);
    EXPECT_FALSE(rig.mixer().hasMusic());

    // An unchanged load count shows the song was kept, not loaded again, when a non-fight track
    // was asked for.
    const int loads = rig.lib.loads;
    rig.engine.playMusic("END.PSM");  // not a fight: the song goes on
    EXPECT_EQ(rig.lib.loads, loads);
    rig.engine.setMusicVolume(0.5);
    const std::vector<float> quiet = rig.render(kRate / 2);
    // Music volume 0.5 times the song's level 0.5 gives 0.25 once the volume change has taken
    // effect.
    EXPECT_NEAR(quiet.back(), 0.25f, 0.01f);

    rig.engine.setMyMusicMode("off");  // the game's module takes over at once
    rig.render(kRate / 10);
    EXPECT_FALSE(rig.mixer().hasSong());
    EXPECT_TRUE(rig.mixer().hasMusic());
    // The engine still reports the module last asked for while the song played.
    EXPECT_EQ(rig.engine.music(), "END.PSM");
}

TEST(MyMusic, ASongThatEndsGivesWayToTheNext) {
    Rig rig;
    rig.lib.add("Short", levelSong(0.5f, 0.2));
    rig.lib.add("Other", levelSong(0.5f, 0.2));
    rig.connect();
    rig.engine.setMyMusicMode("always");
    rig.engine.playMusic("MENU.PSM");
    const std::string first = rig.engine.nowPlaying();
    // Each song lasts 0.2 s = 9600 frames; fifteen renders of 960 frames make 14400 frames, past
    // the end of the first.
    for (int i = 0; i < 15; ++i) rig.render(kRate / 50);  // 0.3 s: the first ended, the second plays
    EXPECT_TRUE(rig.mixer().hasSong());
    EXPECT_NE(rig.engine.nowPlaying(), first);
    EXPECT_GE(rig.said.size(), 2u);
    // With two songs, skipping from the second lands back on the first.
    rig.engine.nextSong();
    EXPECT_EQ(rig.engine.nowPlaying(), first);
}

TEST(MyMusic, BrokenSongsAreSkippedAndTooManyFailuresBringTheModuleBack) {
    LogCapture log;
    Rig rig;
    for (int i = 0; i < 10; ++i) rig.lib.add("Broken " + std::to_string(i), {1, 2, 3, 4});
    rig.connect();
    rig.engine.setMyMusicMode("fights");
    rig.engine.playMusic("ARENA1.PSM");
    // Ten songs are listed but only eight loads happen, and the failure callback fires once.
    EXPECT_EQ(rig.lib.loads, 8);  // gives up after eight failures
    EXPECT_EQ(rig.failed, 1);
    EXPECT_TRUE(log.contains("[audio] Song could not be played: Broken"));
    rig.render(256);
    EXPECT_TRUE(rig.mixer().hasMusic());
    EXPECT_FALSE(rig.mixer().hasSong());
    rig.engine.playMusic("ARENA2.PSM");  // failed: no new tries until a reload
    EXPECT_EQ(rig.lib.loads, 8);

    // A good song beside a broken one plays (two songs allow two tries), and says its name.
    rig.lib.songs.clear();
    rig.lib.add("Broken", {1, 2, 3});
    rig.lib.add("Good", levelSong(0.5f, 1));
    rig.engine.reloadMyMusic();
    rig.engine.playMusic("ARENA3.PSM");
    EXPECT_EQ(rig.engine.nowPlaying(), "Good");
    EXPECT_EQ(rig.said.back(), "Good");
    rig.render(256);
    EXPECT_TRUE(rig.mixer().hasSong());

    // A song removed from the store after the list was read counts as a failure too.
    FakeLibrary& lib = rig.lib;
    // listed shares the live map, so after erase(1) its load returns nullopt for the "Gone" entry
    // in the stale list.
    auto listed = lib.library();
    lib.songs.erase(1);
    MusicLibrary stale;
    stale.list = [] { return std::vector<MusicRecord>{{1, "Gone", 0, "", {}}, {2, "Good", 0, "", {}}}; };
    stale.load = listed.load;
    rig.engine.setMusicLibrary(stale);
    rig.engine.playMusic("ARENA4.PSM");
    EXPECT_EQ(rig.engine.nowPlaying(), "Good");
}

TEST(MyMusic, EmptyingTheLibraryWhileASongPlaysBringsTheModuleBack) {
    Rig rig;
    rig.lib.add("Only", levelSong(0.5f, 2));
    rig.connect();
    rig.engine.setMyMusicMode("always");
    rig.engine.playMusic("MENU.PSM");
    rig.render(256);
    EXPECT_TRUE(rig.mixer().hasSong());
    rig.lib.songs.clear();
    rig.engine.reloadMyMusic();
    rig.render(kRate / 10);
    EXPECT_FALSE(rig.mixer().hasSong());
    EXPECT_TRUE(rig.mixer().hasMusic());
    EXPECT_EQ(rig.engine.nowPlaying(), "");
}

// Underscores become single spaces and are trimmed, only the last extension is removed, an audio
// MIME type accepts an unknown extension, and a bare "mp3" with no dot is not a song.
TEST(MusicLibrary, SongFilesAndNames) {
    struct Case {
        const char* file;
        const char* type;
        bool song;
        const char* name;
    };
    const Case cases[] = {
        {"My_Song.MP3", "", true, "My Song"},
        {"__intro___theme__.flac", "", true, "intro theme"},
        {"voice.Opus", "", true, "voice"},
        {"clip.webm", "", true, "clip"},
        {"track.bin", "audio/x-custom", true, "track"},
        {"notes.txt", "text/plain", false, "notes"},
        {"mp3", "", false, "mp3"},
        {"a.b.wav", "", true, "a.b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isSongFile(c.file, c.type), c.song) << c.file;
        EXPECT_EQ(songName(c.file), c.name) << c.file;
    }
}

TEST(MusicLibrary, DroppedSongsAreSavedInTheStoreAndPlayFromIt) {
    datatest::TempDir dir;
    ObjectStore store(dir.path() / "kestromr.db");
    const std::vector<DroppedFile> one = {{"First_Song.wav", "audio/wav", levelSong(0.5f, 0.5)},
                                          {"readme.txt", "text/plain", {1}}};
    // The text file is skipped, so the notice counts one song.
    SongsAdded r = addSongs(store, one);
    EXPECT_EQ(r.notice,
              "1 song added to your music (1 in total). OPTIONS > SOUND > MY MUSIC chooses where they play.");

    AudioEngine engine;
    engine.init([] { return std::make_unique<ManualOutput>(); }, {}, modules());
    engine.setMusicLibrary(storeMusicLibrary(store));
    engine.setMyMusicMode("always");
    engine.playMusic("MENU.PSM");
    EXPECT_EQ(engine.nowPlaying(), "First Song");
    const std::vector<DroppedFile> two = {{"a.mp3", "", {1}}, {"b.ogg", "", {2}}};
    // The one-byte files are counted as songs from their names alone, bringing the total to three.
    r = addSongs(store, two);
    EXPECT_EQ(
        r.notice,
        "2 songs added to your music (3 in total). OPTIONS > SOUND > MY MUSIC chooses where they play.");
    // A drop with no song files gives an empty notice.
    EXPECT_EQ(addSongs(store, std::vector<DroppedFile>{{"x.txt", "", {}}}).notice, "");

    LogCapture log;
    ObjectStore broken(dir.path());  // a folder where the file should be: nothing can be saved
    r = addSongs(broken, one);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.notice, "The songs could not be saved in this browser.");
}

TEST(MyMusic, TheMixerResamplesASongAndFadesItOutWhenStopped) {
    AudioMixer m(kRate);
    // Builds a finished stream of constant 0.5 at the given rate and hands it to the mixer as a
    // SONG message; the stream is returned so the test can check it drained.
    auto song = [&](int rate, size_t frames) {
        auto s = std::make_shared<SongStream>(rate, frames);
        std::vector<float> v(2 * frames, 0.5f);
        s->write(v.data(), frames);
        s->finish();
        AudioMessage msg;
        msg.type = AudioMessageType::SONG;
        msg.song = s;
        msg.target = 1;
        m.send(std::move(msg));
        return s;
    };
    // Half a second at 24 kHz lasts half a second at 48 kHz.
    auto half = song(24000, 12000);
    std::vector<float> l(30000), r(30000);
    // 12000 frames at 24 kHz become 24000 output frames, so l[23990] still holds the song and
    // l[24010] is past its end.
    m.renderStereo(l.data(), r.data(), l.size());
    EXPECT_NEAR(l[100], 0.5f, 1e-6);
    EXPECT_NEAR(l[23990], 0.5f, 1e-6);
    EXPECT_EQ(l[24010], 0.0f);
    EXPECT_FALSE(m.hasSong());
    EXPECT_TRUE(half->drained());

    song(kRate, 20000);
    // The stop is sent between renders, so the fade starts at frame 0 of the next block.
    m.renderStereo(l.data(), r.data(), 1000);
    AudioMessage stop;
    stop.type = AudioMessageType::SONG_STOP;
    m.send(std::move(stop));
    m.renderStereo(l.data(), r.data(), 2000);
    // 30 ms at 48 kHz is 1440 frames; frame 720 is halfway, so 0.5 falls to 0.25, and frame 1500
    // is past the end of the fade.
    EXPECT_NEAR(l[720], 0.25f, 0.01f);  // a straight line down over 30 ms
    EXPECT_EQ(l[1500], 0.0f);
    EXPECT_FALSE(m.hasSong());
    EXPECT_EQ(m.collectGarbage(), 2u);  // both streams came back to be freed here
}
