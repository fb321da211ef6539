#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// Plays one short sound file at a time. The real player uses QtMultimedia; tests
// install a recording fake through the factory.
class SesOynatici : public QObject
{
    Q_OBJECT
public:
    using Uretici = std::function<std::unique_ptr<SesOynatici>()>;

    virtual bool caliyor() const = 0;
    virtual void durdur() = 0;
    // Starts the file; a file that cannot be opened or played is reported by `hata`.
    virtual void cal(const QString &dosyaYolu) = 0;

    // The file that is played for a sound: the named one, or the program's own tone of the
    // same name (".wav") when the named one is not there.
    static QString calinacakDosya(const QString &dosyaYolu);

    static std::unique_ptr<SesOynatici> olustur();
    static void ureticiAyarla(Uretici u); // empty restores the QtMultimedia player

Q_SIGNALS:
    void hata();
};
