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
    fLostEnd.setSingleShot(true);
    connect(&fLostEnd, &QTimer::timeout, this, &AlarmSound::playEnded);
}

QMediaPlayer& AlarmSound::player() {
    if (!fPlayer) {
        fPlayer = std::make_unique<QMediaPlayer>();
        fOutput = std::make_unique<QAudioOutput>();
        fPlayer->setAudioOutput(fOutput.get());
        connect(fPlayer.get(), &QMediaPlayer::mediaStatusChanged, this,
                [this](QMediaPlayer::MediaStatus status) {
                    if (status == QMediaPlayer::EndOfMedia)
                        playEnded();
                });
    }
    return *fPlayer;
}

void AlarmSound::playEnded() {
    fLostEnd.stop();
    if (Notify)
        emit ended();
}

void AlarmSound::Open(const QString& fileName) {
    Stop();
    fPlays = 0;
    QMediaPlayer& media = player();
    media.setSource(QUrl::fromLocalFile(fileName));
    // The player loads in the background; the caller needs the verdict before it shows
    // anything. The user's clicks wait until then.
    if (StillLoading(media.mediaStatus()) && media.error() == QMediaPlayer::NoError) {
        QEventLoop loop;
        connect(&media, &QMediaPlayer::mediaStatusChanged, &loop, [&loop](auto status) {
            if (!StillLoading(status))
                loop.quit();
        });
        connect(&media, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
        QTimer::singleShot(OpenTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (media.error() != QMediaPlayer::NoError ||
        media.mediaStatus() == QMediaPlayer::InvalidMedia) {
        const QString text = media.errorString();
        media.setSource(QUrl());
        throw BrevalonError(text.isEmpty() ? QStringLiteral("The sound cannot be played.") : text,
                            fileName);
    }
}

void AlarmSound::Play() {
    QMediaPlayer& media = player();
    media.setPosition(0);
    media.play();
    ++fPlays;
    if (media.duration() > 0)
        fLostEnd.start(int(media.duration()) + LateEndMs);
}

void AlarmSound::Stop() {
    fLostEnd.stop();
    if (fPlayer)
        fPlayer->stop();
}

bool AlarmSound::IsPlaying() const {
    return fPlayer && fPlayer->playbackState() == QMediaPlayer::PlayingState;
}
