// The sound module: a caption's sound played through Qt Multimedia, which
// the program maps only when a sound is first played.
#include "SoundModule.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

extern "C" __attribute__((visibility("default"))) void labplayer_play_sound(const char* utf8Path, int limitMs,
                                                                            int startMs) {
    // Without an output device nothing is heard, and the effect then reports
    // itself playing until the time limit, which would hold the board up.
    if (QMediaDevices::defaultAudioOutput().isNull()) return;
    QSoundEffect sound;
    QEventLoop loop;
    QObject::connect(&sound, &QSoundEffect::playingChanged, &loop, [&] {
        if (!sound.isPlaying()) loop.quit();
    });
    QObject::connect(&sound, &QSoundEffect::statusChanged, &loop, [&] {
        if (sound.status() == QSoundEffect::Error) loop.quit();
        if (sound.status() == QSoundEffect::Ready) sound.play();
    });
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    QTimer::singleShot(startMs, &loop, [&] {
        if (!sound.isPlaying()) loop.quit();
    });
    sound.setSource(QUrl::fromLocalFile(QString::fromUtf8(utf8Path)));
    if (sound.status() == QSoundEffect::Ready) sound.play();
    if (sound.status() != QSoundEffect::Error) loop.exec(QEventLoop::ExcludeUserInputEvents);
}

static_assert(std::is_same_v<decltype(labplayer_play_sound), TPlaySoundFunction>);
