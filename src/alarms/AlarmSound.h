#pragma once

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QObject>
#include <QTimer>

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
    bool IsPlaying() const;

    // Whether the end of a play is reported through ended().
    bool Notify = false;
    // How many plays were started since the last Open (tests count replays with it).
    int Plays() const { return fPlays; }

signals:
    void ended();

private:
    void playEnded();

    QMediaPlayer fPlayer;
    // Stands in for an end-of-play notice that never came (seen under heavy load).
    QTimer fLostEnd;
    QAudioOutput fOutput;
    int fPlays = 0;
};
