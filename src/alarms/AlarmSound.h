#pragma once

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QTimer>

#include <memory>

// The alarm's sound player: opens a file, plays it from the start and tells when a play has
// run to its end, as long as end notices are on.
class AlarmSound : public QObject {
    Q_OBJECT
public:
    explicit AlarmSound(QObject* parent = nullptr);

    // Loads the file and waits until the player knows whether it can play it. Throws the
    // player's own error text when it cannot.
    void Open(const QString& fileName);
    // Plays from the start, also after a play that ran to its end.
    void Play();
    void Stop();
    bool IsPlaying() const; // read by tests only

    // Whether the end of a play is reported through ended().
    bool Notify = false;
    // How many plays were started since the last Open (tests count replays with it).
    int Plays() const { return fPlays; }

signals:
    void ended();

private:
    void playEnded();
    // The player, made on first use: a clock that never rings a sound never opens a connection
    // to the sound server (whose library has been seen to abort while it is torn down at exit).
    QMediaPlayer& player();

    std::unique_ptr<QMediaPlayer> fPlayer;
    std::unique_ptr<QAudioOutput> fOutput;
    // Stands in for an end-of-play notice that never came (seen under heavy load).
    QTimer fLostEnd;
    int fPlays = 0;
};
