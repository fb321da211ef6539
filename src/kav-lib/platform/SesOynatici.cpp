#include "SesOynatici.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>

namespace {
class QtSesOynatici : public SesOynatici
{
public:
    QtSesOynatici()
    {
        m_oynatici.setAudioOutput(&m_cikis);
        connect(&m_oynatici, &QMediaPlayer::errorOccurred, this, [this] { Q_EMIT hata(); });
    }

    bool caliyor() const override { return m_oynatici.playbackState() == QMediaPlayer::PlayingState; }
    void durdur() override { m_oynatici.stop(); }
    void cal(const QString &dosyaYolu) override
    {
        if (!QFileInfo(dosyaYolu).isReadable()) {
            Q_EMIT hata();
            return;
        }
        m_oynatici.setSource(QUrl::fromLocalFile(dosyaYolu));
        m_oynatici.play();
    }

private:
    QMediaPlayer m_oynatici;
    QAudioOutput m_cikis;
};

SesOynatici::Uretici &uretici()
{
    static SesOynatici::Uretici u;
    return u;
}
} // namespace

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
