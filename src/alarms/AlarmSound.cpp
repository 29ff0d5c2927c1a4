#include "AlarmSound.h"

#include "common/BrevalonError.h"

#include <QEventLoop>
#include <QTimer>
#include <QUrl>

namespace {
// A sound that is still loading after this long is played anyway; it starts when it is ready.
constexpr int OpenTimeoutMs = 5000;
// How much later than the sound's length its end may be told (the sound server adds up to
// about 1.5 s).
constexpr int LateEndMs = 4000;

bool StillLoading(QMediaPlayer::MediaStatus status) {
    return status == QMediaPlayer::NoMedia || status == QMediaPlayer::LoadingMedia;
}
} // namespace

AlarmSound::AlarmSound(QObject* parent)
    : QObject(parent) {
    fPlayer.setAudioOutput(&fOutput);
    connect(&fPlayer, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::EndOfMedia)
                    playEnded();
            });
    fLostEnd.setSingleShot(true);
    connect(&fLostEnd, &QTimer::timeout, this, &AlarmSound::playEnded);
}

void AlarmSound::playEnded() {
    fLostEnd.stop();
    if (Notify)
        emit ended();
}

void AlarmSound::Open(const QString& fileName) {
    Stop();
    fPlays = 0;
    fPlayer.setSource(QUrl::fromLocalFile(fileName));
    // The player loads in the background; the caller needs the verdict before it shows
    // anything. The user's clicks wait until then.
    if (StillLoading(fPlayer.mediaStatus()) && fPlayer.error() == QMediaPlayer::NoError) {
        QEventLoop loop;
        connect(&fPlayer, &QMediaPlayer::mediaStatusChanged, &loop, [&loop](auto status) {
            if (!StillLoading(status))
                loop.quit();
        });
        connect(&fPlayer, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
        QTimer::singleShot(OpenTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (fPlayer.error() != QMediaPlayer::NoError ||
        fPlayer.mediaStatus() == QMediaPlayer::InvalidMedia) {
        const QString text = fPlayer.errorString();
        fPlayer.setSource(QUrl());
        throw BrevalonError(text.isEmpty() ? QStringLiteral("The sound cannot be played.") : text,
                            fileName);
    }
}

void AlarmSound::Play() {
    fPlayer.setPosition(0);
    fPlayer.play();
    ++fPlays;
    if (fPlayer.duration() > 0)
        fLostEnd.start(int(fPlayer.duration()) + LateEndMs);
}

void AlarmSound::Stop() {
    fLostEnd.stop();
    fPlayer.stop();
}

bool AlarmSound::IsPlaying() const {
    return fPlayer.playbackState() == QMediaPlayer::PlayingState;
}
