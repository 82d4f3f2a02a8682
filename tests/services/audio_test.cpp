// The audio service: channels used in turn, delays, button clicks, stops, ambient, the main
// track, side tracks and fades.

#include <gtest/gtest.h>

#include "services/audio_fixture.h"

namespace {

// Builds the systems in the constructor, so each test starts with its channels in place and no
// request waiting.
class AudioTest : public AudioFixture {
protected:
    AudioTest() { Build(); }

    // Returns the request so that a test can add volume, pitch or a delay before the next Step
    // handles it.
    AudioEntity& RequestSound(const engine::AudioClipRef& clip) {
        AudioEntity& request = audio().CreateEntity();
        request.AddRequestPlaySound(clip);
        return request;
    }
    // Takes the button as a pointer to its setter and makes a new input entity for each press.
    void Press(void (InputEntity::*button)(bool)) {
        (contexts().input().CreateEntity().*button)(true);
    }
    // The channel the next sound will take, not the last one used: it runs from 0 to 15 and then
    // starts over.
    int SoundIndex() { return Listener().soundChannelIndex().value; }
    engine::AudioClipRef Clip() { return config->WinMusic(); }
};

TEST_F(AudioTest, SetUpMakesTheChannelsAndTheirSourcesOnce) {
    EXPECT_EQ(Channels(AudioMatcher::SoundChannel()).size(), 16u);
    EXPECT_EQ(Channels(AudioMatcher::MusicChannel()).size(), 4u);
    EXPECT_EQ(Channels(AudioMatcher::SideTrackMusic()).size(), 3u);
    EXPECT_EQ(Channels(AudioMatcher::AmbientChannel()).size(), 1u);
    // 16 sound channels, 4 for music, 1 for ambient and the listener. The four for music are the
    // main track and three side tracks.
    EXPECT_EQ(audio().count(), 22u);
    EXPECT_EQ(SoundIndex(), 0);
    EXPECT_EQ(Listener().sideMusicChannelIndex().value, 1);
    EXPECT_TRUE(MainTrack().isMainTrackMusic());
    engine::SceneObject* root = scene.Find("[AudioChannels]");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Find("-sounds")->GetBehaviours<engine::AudioSource>().size(), 16u);
    EXPECT_EQ(root->Find("-music")->GetBehaviours<engine::AudioSource>().size(), 4u);
    EXPECT_TRUE(root->Find("-ambient")->GetBehaviour<engine::AudioSource>()->loop());
    for (AudioEntity* channel : Channels(AudioMatcher::Volume())) {
        EXPECT_FLOAT_EQ(channel->volume().value, 1.0f);
        EXPECT_FLOAT_EQ(channel->pitch().value, 1.0f);
    }
}

TEST_F(AudioTest, SoundsTakeTheChannelsInTurnAndTheNewestCutsOffTheOldest) {
    RequestSound(config->FailMusic());  // two seconds: still sounding when its turn comes again
    Step();
    EXPECT_TRUE(SoundSource(0).isPlaying());
    // The index stands at 1 after the first sound, so fifteen more take channels 1 to 15 and bring
    // it round to 0.
    for (int i = 0; i < 15; ++i) RequestSound(Clip());
    Step();
    EXPECT_EQ(SoundIndex(), 0);
    // Channel 0 is still busy with the fail tune, and the new clip replaces it: a busy channel is
    // not skipped.
    RequestSound(Clip());  // the 17th
    Step();
    EXPECT_EQ(SoundSource(0).clip(), Clip());
    EXPECT_EQ(SoundIndex(), 1);

    // Thirteen more move the index from 1 to 14, close enough to the end for the next three to
    // wrap within a single run: 14, 15, 0.
    for (int i = 0; i < 13; ++i) RequestSound(Clip());
    Step();
    ASSERT_EQ(SoundIndex(), 14);
    for (int i = 0; i < 3; ++i) RequestSound(config->FailMusic());
    Step();
    EXPECT_EQ(SoundSource(14).clip(), config->FailMusic());
    EXPECT_EQ(SoundSource(15).clip(), config->FailMusic());
    EXPECT_EQ(SoundSource(0).clip(), config->FailMusic());
    EXPECT_EQ(SoundIndex(), 1);
    // Each request is gone once played; one without a clip is gone without using a channel.
    RequestSound(nullptr);
    Step();
    EXPECT_EQ(SoundIndex(), 1);
    EXPECT_TRUE(audio().GetGroup(AudioMatcher::RequestPlaySound()).count() == 0);
}

TEST_F(AudioTest, ARequestWithoutVolumeOrPitchPlaysAtOne) {
    AudioEntity& quiet = RequestSound(Clip());
    quiet.AddVolume(0.3f);
    quiet.AddPitch(2.0f);
    quiet.isLoop(true);
    // These sixteen and the one above make seventeen, so the last comes back to channel 0. It
    // names no volume, pitch or loop and must not inherit the 0.3, 2.0 and loop set there just
    // before.
    for (int i = 0; i < 16; ++i) RequestSound(Clip());
    Step();
    EXPECT_FLOAT_EQ(SoundSource(0).volume(), 1.0f);
    EXPECT_FLOAT_EQ(SoundSource(0).pitch(), 1.0f);
    EXPECT_FALSE(SoundSource(0).loop());
}

TEST_F(AudioTest, ADelayedSoundWaitsForItsTimeAndANegativeDelayPlaysAtOnce) {
    AudioEntity& later = RequestSound(Clip());
    // The delay is stored as a time on the clock, not as a length, hence the current time plus
    // half a second.
    later.AddDelayPlay(clock.timeSinceStart() + 0.5f);
    // Half a second is 30 frames of a sixtieth. After 29 the sound must still wait; the two steps
    // that follow leave a frame's room for rounding.
    for (int i = 0; i < 29; ++i) {
        Step();
        ASSERT_EQ(SoundIndex(), 0) << "frame " << i;
    }
    for (int i = 0; i < 2; ++i) Step();
    EXPECT_EQ(SoundIndex(), 1);
    EXPECT_EQ(SoundSource(0).clip(), Clip());

    // The time asked for has already passed, so one step is enough. The volume of 0.5 comes from
    // the config's button sound.
    config->ButtonSound(-1.0f);
    Step();
    EXPECT_EQ(SoundIndex(), 2);
    EXPECT_EQ(SoundSource(1).clip()->name(), "click.json");
    EXPECT_FLOAT_EQ(SoundSource(1).volume(), 0.5f);
}

TEST_F(AudioTest, TheStartCompleteAndRestartButtonsClickOnceEachAndNoOtherDoes) {
    Press(&InputEntity::isButtonStartGame);
    Press(&InputEntity::isButtonCompleteGame);
    Press(&InputEntity::isButtonRestartGame);
    Press(&InputEntity::isButtonOpenStore);
    Press(&InputEntity::isButtonOpenMainMenu);
    Step();  // the clicks are asked for after the sound listener ran: they sound next frame
    EXPECT_EQ(SoundIndex(), 0);
    Step();
    EXPECT_EQ(SoundIndex(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SoundSource(i).clip()->name(), "click.json");
    // One more frame shows that the presses don't click again.
    Step();
    EXPECT_EQ(SoundIndex(), 3);
}

TEST_F(AudioTest, AStopRequestStopsEveryChannelWithItsClipAndNothingElse) {
    RequestSound(Clip());
    RequestSound(config->FailMusic());
    RequestSound(Clip());
    Step();
    // Matching is by clip, so one request silences channels 0 and 2 together and leaves the fail
    // tune on channel 1.
    audio().CreateEntity().AddRequestStopPlaySound(Clip());
    audio().CreateEntity().AddRequestStopPlaySound(config->MainThemeMusic());  // held by none
    Step();
    EXPECT_FALSE(SoundSource(0).isPlaying());
    EXPECT_TRUE(SoundSource(1).isPlaying());
    EXPECT_FALSE(SoundSource(2).isPlaying());
    // Stopping gives no turns back: the next sound would still take channel 3.
    EXPECT_EQ(SoundIndex(), 3);
    EXPECT_EQ(audio().GetGroup(AudioMatcher::RequestStopPlaySound()).count(), 0u);
}

TEST_F(AudioTest, OfTwoAmbientRequestsInOneRunOnlyTheFirstPlays) {
    AudioEntity& first = audio().CreateEntity();
    first.AddRequestPlayAmbient(config->MainThemeMusic());
    first.AddVolume(0.4f);
    audio().CreateEntity().AddRequestPlayAmbient(Clip());
    Step();
    engine::AudioSource& ambient =
        *Channels(AudioMatcher::AmbientChannel())[0]->ambientChannel().value;
    EXPECT_EQ(ambient.clip(), config->MainThemeMusic());
    EXPECT_FLOAT_EQ(ambient.volume(), 0.4f);
    // The second request was dropped, not queued: it doesn't take over a frame later either.
    Step();
    EXPECT_EQ(ambient.clip(), config->MainThemeMusic());
    // A stop naming a clip other than the one playing is ignored.
    audio().CreateEntity().AddRequestStopPlayAmbient(Clip());
    Step();
    EXPECT_TRUE(ambient.isPlaying());
    audio().CreateEntity().AddRequestStopPlayAmbient(config->MainThemeMusic());
    Step();
    EXPECT_FALSE(ambient.isPlaying());
    EXPECT_EQ(audio().GetGroup(AudioMatcher::RequestPlayAmbient()).count(), 0u);
}

TEST_F(AudioTest, TheMainMenuStartsTheThemeInALoopAndDoesNotRestartIt) {
    contexts().state().appStateEntity()->transitionMainMenu(true);
    Step();
    EXPECT_EQ(MainSource().clip(), config->MainThemeMusic());
    EXPECT_TRUE(MainSource().loop());
    for (int i = 0; i < 60; ++i) Step();  // past the 2 s theme's first half
    const float into = MainSource().time();
    EXPECT_GT(into, 0.9f);
    // Entering the menu again while the theme plays must leave its position alone; a restart would
    // put the time back near 0, below the value just read.
    contexts().state().appStateEntity()->transitionMainMenu(true);
    Step();
    EXPECT_GT(MainSource().time(), into);
    // Two more seconds carry a two-second theme past its end, so it can still be playing only by
    // looping.
    for (int i = 0; i < 120; ++i) Step();
    EXPECT_TRUE(MainSource().isPlaying());  // looped round
}

TEST_F(AudioTest, OfTwoMainTrackRequestsInOneFrameTheLaterCounts) {
    // The fail tune is asked for first and the win tune second, and the second is the one heard.
    // This is the opposite of the ambient channel, which keeps the first.
    for (const engine::AudioClipRef& clip : {config->FailMusic(), Clip()}) {
        AudioEntity& request = audio().CreateEntity();
        request.AddVolume(0.7f);
        request.AddRequestPlayMainTrackMusic(clip);
    }
    Step();
    EXPECT_EQ(MainSource().clip(), Clip());
    EXPECT_FALSE(MainSource().loop());
    EXPECT_FLOAT_EQ(MainSource().volume(), 0.7f);
    // Requests of both stop kinds do nothing and are gone at the end of the frame.
    audio().CreateEntity().AddRequestStopPlayMainTrackMusic(Clip());
    audio().CreateEntity().AddRequestStopPlaySideTrackMusic(Clip());
    Step();
    EXPECT_TRUE(MainSource().isPlaying());
    // Back to the number of entities made at set-up, so no request was left behind.
    EXPECT_EQ(audio().count(), 22u);
}

TEST_F(AudioTest, FadesMoveByAStepFixedFromTheFrameTheyStartIn) {
    struct Case {
        double frame;
        int frames;  // until the fade ends
    };
    // The fade covers 0.8 in 2 seconds. Started in a frame of 1/60 s its step is 0.8 / 120, which
    // takes 120 frames; started in one of 1/30 s it is 0.8 / 60, which takes 60.
    for (const Case& test : {Case{1.0 / 60.0, 120}, Case{1.0 / 30.0, 60}}) {
        // The case before leaves the volume at 0.2, so it is put back to 1 to give both fades the
        // same distance.
        MainTrack().ReplaceVolume(1.0f);
        MainTrack().ReplaceRequestFadeVolume(2.0f, 0.2f);
        Step(test.frame);  // taken now
        ASSERT_TRUE(MainTrack().hasFadeVolume());
        EXPECT_FLOAT_EQ(MainTrack().fadeVolume().step, -0.8f * float(test.frame) / 2.0f);
        int frames = 0;
        // The limit turns a fade that never ends into a failed check instead of a test that hangs.
        while (MainTrack().hasFadeVolume() && frames < 1000) {
            Step(1.0 / 60.0);  // later frame times don't change the step
            ++frames;
        }
        // Adding the step up in floats may end a frame early or late, but the volume still has to
        // finish exactly on its target.
        EXPECT_NEAR(frames, test.frames, 1);
        EXPECT_FLOAT_EQ(MainTrack().volume().value, 0.2f);
        EXPECT_FLOAT_EQ(MainSource().volume(), 0.2f);
    }
    // A fade to where the volume is ends at once; so does one with no time, upward too.
    MainTrack().ReplaceRequestFadeVolume(1.0f, 0.2f);
    // The first step turns the request into a fade, the second finishes it.
    Step();
    Step();
    EXPECT_FALSE(MainTrack().hasFadeVolume());
    MainTrack().ReplaceRequestFadeVolume(0.0f, 0.9f);
    Step();
    Step();
    EXPECT_FALSE(MainTrack().hasFadeVolume());
    EXPECT_FLOAT_EQ(MainTrack().volume().value, 0.9f);
}

TEST_F(AudioTest, SideTracksTakeTheirChannelsInTurnAndFadeTheMainTrackAroundThem) {
    StateEntity& state = *contexts().state().appStateEntity();
    state.transitionVictory(true);
    Step();
    EXPECT_EQ(SideSource(1).clip(), config->WinMusic());
    EXPECT_FALSE(SideSource(1).loop());
    EXPECT_EQ(Listener().sideMusicChannelIndex().value, 2);
    // The fade is asked for after the fade requests of this frame were handled, so it is still
    // waiting when the frame is over.
    ASSERT_TRUE(MainTrack().hasRequestFadeVolume());
    EXPECT_FLOAT_EQ(MainTrack().requestFadeVolume().value, 0.2f);
    // Two side tracks started in one frame ask for two fades: the later one stands.
    audio().CreateEntity().AddRequestPlaySideTrackMusic(Clip());
    state.transitionDefeat(true);  // its request is made later in the frame
    // The request made directly is handled first and takes channel 2; the one from the defeat
    // takes channel 3, and the index goes from 3 back to 1.
    Step();
    EXPECT_EQ(SideSource(2).clip(), Clip());
    EXPECT_EQ(SideSource(3).clip(), config->FailMusic());
    EXPECT_EQ(Listener().sideMusicChannelIndex().value, 1);
    audio().CreateEntity().AddRequestPlaySideTrackMusic(config->FailMusic());
    Step();
    EXPECT_EQ(SideSource(1).clip(), config->FailMusic());  // the fourth cuts the first off
    EXPECT_EQ(Listener().sideMusicChannelIndex().value, 2);

    // A request without a clip stops the channel whose turn it is, and uses no turn.
    ASSERT_TRUE(SideSource(2).isPlaying());
    audio().CreateEntity().AddRequestPlaySideTrackMusic(nullptr);
    Step();
    EXPECT_FALSE(SideSource(2).isPlaying());
    EXPECT_EQ(Listener().sideMusicChannelIndex().value, 2);

    // The first countdown to run out (channel 2's 1.1 s) fades the main track back up while
    // the others still play.
    bool fadedBack = false;
    // 1.1 seconds are 66 frames of a sixtieth, so 70 are enough for channel 2 but far too few for
    // a fail tune of about two seconds.
    for (int i = 0; i < 70 && !fadedBack; ++i) {
        Step();
        // A target of 1 tells this fade from the earlier ones, which go down to 0.2.
        fadedBack = MainTrack().hasFadeVolume() && MainTrack().fadeVolume().value == 1.0f;
    }
    EXPECT_TRUE(fadedBack);
    EXPECT_TRUE(SideSource(1).isPlaying());
    // Entry 0 is channel 1, whose countdown began anew with the fail tune. Channel 2 has lost its
    // countdown by running out.
    EXPECT_TRUE(Channels(AudioMatcher::SideTrackMusic())[0]->hasClipLength());
    EXPECT_FALSE(Channels(AudioMatcher::SideTrackMusic())[1]->hasClipLength());
}

}  // namespace
