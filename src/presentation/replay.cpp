/*
 * Records the poses of drawn objects through a delivery and plays a stretch of them back as a
 * substitute picture, without touching the live objects. onFrame runs it in a fixed order: a new
 * run-up stops playback and restarts the recording, record() appends a frame, a wicket or boundary
 * is noted and a little later started as a replay, and showFrame() then picks the frame to show.
 * Frames after the first hold just what differs from it, so first_ and frames_ are read together.
 * The picture points into both, so playback has to stop before they are cleared.
 */
#include "presentation/replay.h"

#include <algorithm>
#include <cmath>

#include "batting/delivered_ball.h"
#include "match/boundary.h"
#include "match/lbw.h"
#include "match/scorecard.h"
#include "platform/log.h"
#include "platform/renderable.h"
#include "platform/runtime.h"
#include "presentation/cambal.h"

namespace game {

bool ReplayDirector::recordsUnseen = false;

namespace {

bool drawn(const platform::GameObject& object) {
    return object.getComponent<platform::MeshRenderer>() || object.getComponent<platform::BlobShadow>();
}

// The comparison is exact. An object back in its first pose is left out of the frame and read from
// first_ again.
bool samePose(const platform::ReplayPicture::Pose& a, const platform::ReplayPicture::Pose& b) {
    return a.shown == b.shown && a.world == b.world;
}

bool boundaryScored(const DeliveredBall* ball) {
    const BoundaryJudge* judge = ball == DeliveredBall::of(Innings::batting)
                                     ? static_cast<BoundaryJudge*>(boundary::instance.get())
                                     : static_cast<BoundaryJudge*>(Aiboundary::instance.get());
    return judge && (judge->fourr || judge->sixx);
}

// Called once boundaryScored has said yes; whatever is not a six, a missing judge included, reads
// as "four".
std::string boundaryWord(const DeliveredBall* ball) {
    const BoundaryJudge* judge = ball == DeliveredBall::of(Innings::batting)
                                     ? static_cast<BoundaryJudge*>(boundary::instance.get())
                                     : static_cast<BoundaryJudge*>(Aiboundary::instance.get());
    return judge && judge->sixx ? "six" : "four";
}

// How the last wicket fell, as the replay's line says it.
std::string wicketWord(const InningsCard* card) {
    if (!card || card->fall.empty()) {
        return "wicket";
    }
    // The last entry in the fall of wickets gives the index of the batter who went most recently.
    switch (card->batters[static_cast<std::size_t>(card->fall.back().batter)].how) {
        case Dismissal::Bowled:
            return "wicket, bowled";
        case Dismissal::Caught:
            return "wicket, caught";
        case Dismissal::CaughtBehind:
            return "wicket, caught behind";
        case Dismissal::RunOut:
            return "wicket, run out";
        case Dismissal::Lbw:
            return "wicket, lbw";
        case Dismissal::Stumped:
            return "wicket, stumped";
        case Dismissal::None:
            break;
    }
    return "wicket";
}

}  // namespace

void ReplayDirector::onStart() {
    platform::show(tag, false);
    platform::show(replayButton, false);
    if (ball) {
        // Recorded poses are keyed by serial, so this is how ballAt and record() find the ball.
        ballSerial_ = ball->gameObject().serial();
    }
}

// Clears the maps picture_ points into, so stop() must come first. The lbw count is noted here so
// that a decision from an earlier delivery is not taken for one on this ball.
void ReplayDirector::beginRecording() {
    recording_ = true;
    released_ = false;
    recordedFor_ = 0;
    sinceRecord_ = 1.0f / kRecordRate;  // the first frame at once
    releasedAt_ = 0;
    momentSeen_ = false;
    moment_.clear();
    lbw_ = false;
    lbwCount_ = LbwRecord::count();
    first_.clear();
    frames_.clear();
}

void ReplayDirector::record() {
    Frame frame;
    frame.at = recordedFor_;
    const bool firstFrame = frames_.empty();
    std::unordered_map<std::uint64_t, bool> seen;
    for (platform::GameObject* object : runtime().objects()) {
        // The ball itself too, whose drawn parts may be its children: the camera follows it.
        if (!drawn(*object) && object->serial() != ballSerial_) {
            continue;
        }
        const platform::ReplayPicture::Pose pose{object->transform().localToWorldMatrix(),
                                                 object->activeInHierarchy()};
        // The first pass fills first_ and leaves its own frame empty, so frame 0 means "everything
        // as in first_".
        if (firstFrame) {
            first_.emplace(object->serial(), pose);
            continue;
        }
        // An object that appeared after the first frame has no reference pose, so it is stored in
        // full in each frame it is drawn in.
        const auto before = first_.find(object->serial());
        if (before == first_.end() || !samePose(before->second, pose)) {
            frame.changed.emplace(object->serial(), pose);
        }
    }
    frames_.push_back(std::move(frame));
    // Past the longest a delivery needs, the oldest frames go (the first one stays the reference).
    const float kept = kLongestClip + kBeforeRelease + 8.0f;
    // The limit is 4.5 + 0.7 + 8 = 13.2 seconds, about 396 frames at thirty a second. Erasing
    // starts at index 1 because index 0 goes with first_.
    while (frames_.size() > 2 && frames_.back().at - frames_[1].at > kept) {
        frames_.erase(frames_.begin() + 1);
    }
}

// Looks in the frame's differences, then in the first poses, and falls back to a fixed point when
// the ball was not recorded. Column 3 of the world matrix is the position.
platform::Vec3 ReplayDirector::ballAt(const Frame& frame) const {
    auto found = frame.changed.find(ballSerial_);
    if (found == frame.changed.end()) {
        found = first_.find(ballSerial_);
        if (found == first_.end()) {
            return platform::Vec3(0, 0, 9);
        }
    }
    return platform::Vec3(found->second.world[3]);
}

void ReplayDirector::start(float from, float to, const std::string& what) {
    if (frames_.size() < 2) {
        return;
    }
    // A long stretch loses its beginning: asked for 2.3 to 9.2, it plays from 9.2 - 4.5 = 4.7. An
    // empty stretch is refused before any state changes.
    playFrom_ = std::max(from, std::max(frames_.front().at, to - kLongestClip));
    playTo_ = std::min(to, frames_.back().at);
    if (playTo_ <= playFrom_) {
        return;
    }
    playing_ = true;
    startedThisFrame_ = true;
    what_ = what;
    playhead_ = playFrom_;
    lookingAt_ = ballAt(frames_.front());
    picture_.path.clear();
    // The line runs from the pitching point, if the ball pitched, through the impact and on along
    // the predicted points; red means it would hit the stumps, blue that it would miss.
    if (lbw_) {
        const LbwPath& path = LbwRecord::last();
        if (path.pitched) {
            picture_.path.push_back(path.pitchedAt);
        }
        picture_.path.push_back(path.impact);
        picture_.path.insert(picture_.path.end(), path.points.begin(), path.points.end());
        picture_.pathColour = path.wouldHitStumps ? platform::Color{1.0f, 0.25f, 0.2f, 0.95f}
                                                  : platform::Color{0.3f, 0.8f, 1.0f, 0.95f};
    }
    platform::show(tag, true);
    platform::show(replayButton, false);
    platform::debugLog().write("replay: " + what);
    showFrame();
}

void ReplayDirector::stop() {
    if (!playing_) {
        return;
    }
    playing_ = false;
    what_.clear();
    shownFrame_ = -1;
    platform::show(tag, false);
    // Takes down the picture only if it is this director's own, so one set by someone else stays
    // up.
    if (runtime().replayPicture() == &picture_) {
        runtime().setReplayPicture(nullptr);
    }
}

bool ReplayDirector::pressOnAControl() const {
    // A press on a button or a slider works that control (running between the wickets
    // goes on under a replay); a tap anywhere else is the one that skips.
    const platform::Widget* under = runtime().widgetAt(runtime().input().pointerPosition());
    // With nothing under the pointer both casts give null, and the press counts as a skip.
    return dynamic_cast<const platform::Button*>(under) || dynamic_cast<const platform::Slider*>(under);
}

void ReplayDirector::Skip() {
    stop();
}

void ReplayDirector::PlayLast() {
    if (playing_ || frames_.size() < 2) {
        return;
    }
    // start() still applies the clip limit, so a long delivery shows its last 4.5 seconds.
    start(releasedAt_ - kBeforeRelease, frames_.back().at, "the last ball");
}

void ReplayDirector::showFrame() {
    // The recorded frame at the playhead.
    auto after = std::lower_bound(frames_.begin(), frames_.end(), playhead_,
                                  [](const Frame& frame, float at) { return frame.at < at; });
    // lower_bound gives the first frame at or after the playhead; past the last one, the last is
    // held.
    if (after == frames_.end()) {
        after = frames_.end() - 1;
    }
    shownFrame_ = static_cast<int>(after - frames_.begin());
    const Frame& frame = *after;
    // These are borrowed pointers. Recording can go on under a replay and move the elements of
    // frames_, so onFrame records first and sets the pointers again here.
    picture_.changed = &frame.changed;
    picture_.base = &first_;
    // Side-on, square of the pitch, turning to follow the ball and closing in on it as it goes.
    const platform::Vec3 target = ballAt(frame);
    // Closes a quarter of the remaining gap per shown frame, so a ball 10 units away is 7.5 off,
    // then about 5.6; this smooths sudden changes of direction.
    lookingAt_ += (target - lookingAt_) * 0.25f;
    // The camera slides half as far as the ball does from z = 9: a ball at 29 puts it at 19, and
    // beyond 40 it stops at 24.5.
    const float alongPitch = 9.0f + (std::clamp(lookingAt_.z, -10.0f, 40.0f) - 9.0f) * 0.5f;
    picture_.cameraPosition = platform::Vec3(cameraSide, cameraHeight, alongPitch);
    picture_.cameraTarget =
        platform::Vec3(lookingAt_.x * 0.5f, std::max(0.6f, lookingAt_.y * 0.8f), lookingAt_.z);
    // At 44 units the angle is 2 * atan(13 / 44), about 33 degrees; the clamp takes over nearer
    // than about 28 units and farther than about 124.
    const float distance = glm::length(picture_.cameraTarget - picture_.cameraPosition);
    // About 26 units of the ground across the height of the picture, however far the ball.
    picture_.fieldOfView =
        std::clamp(2.0f * std::atan(13.0f / std::max(1.0f, distance)) * 57.2958f, 12.0f, 50.0f);
    runtime().setReplayPicture(&picture_);
}

void ReplayDirector::onFrame() {
    // Playback runs on unscaled time, while the recording below uses scaled time and so adds no
    // frames while the game is paused.
    const float delta = time().unscaledDeltaTime();
    const bool runningIn = Cambal::instance && Cambal::instance->yes;
    // True just on the frame the run-up starts; runUp_ is updated before the early return so that
    // this edge is not seen late.
    const bool runUpBegan = runningIn && !runUp_;
    runUp_ = runningIn;
    if (!ball) {
        return;
    }
    // A new delivery ends any replay and starts its own recording.
    if (runUpBegan || (ball->isBallThrown && !recording_ && !released_)) {
        stop();
        if (recordsUnseen || runtime().presented()) {
            beginRecording();
        }
    }
    if (recording_) {
        recordedFor_ += time().deltaTime();
        sinceRecord_ += time().deltaTime();
        if (ball->isBallThrown && !released_) {
            released_ = true;
            releasedAt_ = recordedFor_;
        }
        // The small tolerance absorbs rounding: two steps of 1/60 may add up to slightly under
        // 1/30 and would otherwise wait for a third.
        if (sinceRecord_ >= 1.0f / kRecordRate - 1e-4f) {
            sinceRecord_ = 0;
            record();
        }
        if (released_ && !momentSeen_) {
            // A wicket takes precedence when both show on the same frame, and momentSeen_ lets one
            // moment through per delivery.
            const bool wicket = ball->wicket && ball->wicket->activeSelf();
            if (wicket || boundaryScored(ball)) {
                momentSeen_ = true;
                momentAt_ = recordedFor_;
                moment_ = wicket ? "wicket" : boundaryWord(ball);
            }
        }
        if (LbwRecord::count() != lbwCount_ && LbwRecord::last().out) {
            lbw_ = true;
        }
        // The moment and a little after it are in: replay it now, as the umpire signals.
        if (momentSeen_ && !playing_ && recordedFor_ >= momentAt_ + kAfterMoment && !moment_.empty()) {
            // Emptying moment_ keeps this from starting twice. With the release at 2.0 and the
            // moment at 3.0, it starts at 4.2 and plays 1.3 to 4.2, which lasts 5.8 seconds at
            // half speed.
            const std::string what = moment_ == "wicket" ? wicketWord(Scorecard::current()) : moment_;
            moment_.clear();
            start(releasedAt_ - kBeforeRelease, recordedFor_, what);
        }
        // The delivery is settled: its recording is kept whole for the Replay control.
        if (released_ && ball->reseted && !ball->isBallThrown) {
            // released_ stays true, which lets the Replay control appear and keeps the
            // still-settled ball from starting a new recording.
            recording_ = false;
        }
    }
    if (playing_) {
        if (runtime().input().pointerPressed() && !startedThisFrame_ && !pressOnAControl()) {
            stop();
        } else {
            playhead_ += delta * kSlowdown;
            if (playhead_ >= playTo_) {
                stop();
            } else {
                showFrame();
            }
        }
    }
    startedThisFrame_ = false;
    // The control offers the last ball between deliveries.
    platform::show(replayButton, !playing_ && !recording_ && released_ && frames_.size() > 1 &&
                                     !ball->isBallThrown && !runningIn);
}

}  // namespace game
