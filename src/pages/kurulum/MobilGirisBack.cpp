/*
 * Runs the set-up by phone number as a small state machine. smsGonder() looks the number up at the
 * central service, which fills m_cevap, then makes a code, sends it and starts the countdown.
 * smsDogrula() compares the typed code and sets m_dogrulandi, without which cevap() returns an
 * empty map. Both signals tell the page to read the state again.
 */
#include "MobilGirisBack.h"

#include "BllBildirim.h"
#include "KavHttp.h"
#include "KurulumAyarlari.h"
#include "KwKaydedilmemis.h"
#include "Ortak.h"
#include "Static.h"

#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>

MobilGirisBack::MobilGirisBack(QObject *parent)
    : QObject(parent)
    , merkezAdresi(KurulumAyarlari::deger(QStringLiteral("MERKEZ_SERVIS_ADRESI")))
    , smsGonderici(&MobilGirisBack::kurulumSmsGonder)
{
}

MobilGirisBack::~MobilGirisBack()
{
    m_cevap.clear();
}

QString MobilGirisBack::dogrulamaKoduOlustur()
{
    // Built as text, not as a number: draws of 0, 4, 0 and 7 give "0407".
    QString kod;
    for (int i = 0; i < 4; ++i)
        kod += QChar(u'0' + QRandomGenerator::system()->bounded(10));
    return kod;
}

QCoro::Task<void> MobilGirisBack::kurulumSmsGonder(QString metin, QString telefon)
{
    // The set-up account of the installation, not the company's own.
    BllBildirim bildirim;
    co_await bildirim.smsGonder(metin, telefon, true);
}

QCoro::Task<bool> MobilGirisBack::kullaniciDogrula(QWidget *context, QString telefon)
{
    QPointer<QWidget> ctx(context);
    static KavHttp merkez; // one client for the process: a call may outlive the page
    HttpPostSecenekleri s;
    s.ozelUrl = merkezAdresi + QStringLiteral("/api/Tanimlamalar/KullaniciBilgileriGetir");
    KavHttp::Form form;
    form.insert(QStringLiteral("telefonNo"), telefon);
    const IslemSonucu sonuc = co_await merkez.httpPost(QString(), form, s);
    // Code 1 with a map is the only success. Code 1 with anything else is treated as no user for
    // the number, and other codes as a failed call.
    if (sonuc.kod() == 1 && sonuc.SonucJSON.typeId() == QMetaType::QVariantMap) {
        m_cevap = sonuc.SonucJSON.toMap();
        co_return true;
    }
    if (sonuc.kod() == 1)
        m_dialogs.showAlert(ctx, Static::getLangData(QStringLiteral("Uyarı")),
            Static::getLangData(QStringLiteral("Kullanıcı bulunamadı!")), false);
    else
        m_dialogs.showAlert(ctx, Static::getLangData(QStringLiteral("Uyarı")),
            kwOkumaHatasi(Static::getLangData(QStringLiteral("İşlem sırasında bir hata oluştu!")), sonuc), false);
    co_return false;
}

QCoro::Task<bool> MobilGirisBack::smsGonder(QWidget *context, QString telefon)
{
    QPointer<MobilGirisBack> ben(this);
    if (!co_await kullaniciDogrula(context, telefon) || !ben)
        co_return false;
    // A new code starts with no misses and unverified, so an earlier correct code cannot release
    // the answer just fetched.
    m_kod = dogrulamaKoduOlustur();
    m_yanlis = 0;
    m_dogrulandi = false;
    if (smsGonderici)
        co_await smsGonderici(QStringLiteral("Doğrulama kodunuz : ") + m_kod, telefon);
    if (!ben)
        co_return false;
    // Started after the SMS call has finished, so the time spent sending does not come off the 60
    // seconds.
    timerInit();
    m_kodGonderildi = true;
    Q_EMIT degisti();
    co_return true;
}

void MobilGirisBack::timerInit()
{
    if (m_zamanlayici)
        m_zamanlayici->deleteLater();
    m_geriSayim = sureSaniye;
    m_zamanlayici = new QTimer(this);
    m_zamanlayici->setInterval(saniyeMs);
    QTimer *t = m_zamanlayici;
    connect(t, &QTimer::timeout, this, [this, t] {
        // A replaced timer lives until the event loop deletes it; this test keeps a late tick of
        // it from shortening the new countdown.
        if (t != m_zamanlayici)
            return;
        // From 60, the sixtieth tick reaches 0, stops the timer and still emits, which lets the
        // page offer a new code.
        if (--m_geriSayim <= 0) {
            m_geriSayim = 0;
            t->stop();
        }
        Q_EMIT geriSayimDegisti(m_geriSayim);
    });
    t->start();
    Q_EMIT geriSayimDegisti(m_geriSayim);
}

MobilGirisBack::Dogrulama MobilGirisBack::smsDogrula(const QString &kod)
{
    // Tested before the comparison, so even the right code is refused once the time is up. m_kod
    // is empty before the first send and after too many misses. With a limit of 5, misses one to
    // four return Yanlis and the fifth drops the code.
    if (m_kod.isEmpty() || m_geriSayim <= 0 || m_yanlis >= enCokYanlis)
        return Dogrulama::YeniKodGerekli;
    if (!kod.isEmpty() && kod == m_kod) {
        m_dogrulandi = true;
        return Dogrulama::Dogru;
    }
    // Four digits are few: after a handful of misses the code is dropped.
    if (++m_yanlis >= enCokYanlis) {
        m_kod.clear();
        // A dropped code needs no waiting: a new one may be asked for at once.
        if (m_zamanlayici)
            m_zamanlayici->stop();
        m_geriSayim = 0;
        Q_EMIT geriSayimDegisti(m_geriSayim);
        return Dogrulama::YeniKodGerekli;
    }
    return Dogrulama::Yanlis;
}

QVariantMap MobilGirisBack::cevap() const
{
    return m_dogrulandi ? m_cevap : QVariantMap();
}
