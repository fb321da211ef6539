#include "SesOynatici.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace {
// The media backend is started only when a sound is first played: most owners of a
// player never play one, and a machine without audio should not pay for it.
class QtSesOynatici : public SesOynatici
{
public:
    bool caliyor() const override { return m_oynatici && m_oynatici->playbackState() == QMediaPlayer::PlayingState; }
    void durdur() override
    {
        if (m_oynatici)
            m_oynatici->stop();
    }
    void cal(const QString &istenen) override
    {
        const QString dosyaYolu = calinacakDosya(istenen);
        if (!QFileInfo(dosyaYolu).isReadable() || QMediaDevices::audioOutputs().isEmpty()) {
            Q_EMIT hata();
            return;
        }
        if (!m_oynatici) {
            m_oynatici = std::make_unique<QMediaPlayer>();
            m_cikis = std::make_unique<QAudioOutput>();
            m_oynatici->setAudioOutput(m_cikis.get());
            connect(m_oynatici.get(), &QMediaPlayer::errorOccurred, this, [this] { Q_EMIT hata(); });
        }
        m_oynatici->setSource(QUrl::fromLocalFile(dosyaYolu));
        m_oynatici->play();
    }

private:
    std::unique_ptr<QAudioOutput> m_cikis;
    std::unique_ptr<QMediaPlayer> m_oynatici; // after the output: destroyed first
};

SesOynatici::Uretici &uretici()
{
    static SesOynatici::Uretici u;
    return u;
}
} // namespace

QString SesOynatici::calinacakDosya(const QString &dosyaYolu)
{
    const QFileInfo f(dosyaYolu);
    if (f.isReadable())
        return dosyaYolu;
    const QString ton = f.path() + QLatin1Char('/') + f.completeBaseName() + QStringLiteral(".wav");
    return QFileInfo(ton).isReadable() ? ton : dosyaYolu;
}

std::unique_ptr<SesOynatici> SesOynatici::olustur()
{
    if (uretici())
        return uretici()();
    return std::make_unique<QtSesOynatici>();
}

void SesOynatici::ureticiAyarla(Uretici u)
{
    uretici() = std::move(u);
}
