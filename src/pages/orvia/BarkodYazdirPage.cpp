/*
 * Prints cylinder labels over a WebSocket channel that is reached through tupBarkodKanali() and
 * outlives the page. The state object sends message 601 to ask for designs and printers and 600 to
 * print; answers come back to gelen(), which stores them and emits degisti, and the page then
 * redraws from the state. Requests call baglan() before gonder(), because gonder() drops a message
 * when there is no channel. streamAc() has to follow whenever the channel may have been replaced,
 * since listening is tied to one socket.
 */
#include "BarkodYazdirPage.h"

#include "KavDil.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwSayiAlani.h"
#include "Static.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebSocket>

namespace {

constexpr char16_t yenileGlif = 0xe5d5;
constexpr char16_t yazdirGlif = 0xe8ad;

// A socket that is still connecting counts as open. baglan() therefore does not start a second one
// during the handshake, and gonder() can leave its message waiting on the first.
bool acik(QWebSocket *s)
{
    return s && s->state() != QAbstractSocket::UnconnectedState && s->state() != QAbstractSocket::ClosingState;
}

} // namespace

BarkodYazdirPageState::BarkodYazdirPageState(
    std::optional<QVariantMap> kart, std::optional<QVariantList> tupListesi, QObject *parent)
    : QObject(parent)
    , m_kart(std::move(kart))
    , m_liste(std::move(tupListesi))
{
}

BarkodYazdirPageState::~BarkodYazdirPageState()
{
    // the channel outlives the screen; only this screen's listening ends
    for (const auto &c : m_baglantilar)
        QObject::disconnect(c);
}

void BarkodYazdirPageState::acilis()
{
    // the old channel is closed before it is forgotten, so no link stays open unowned
    if (QWebSocket *eski = tupBarkodKanali()) {
        // The shared pointer is cleared before close(), so a disconnected signal raised by closing
        // finds that its socket is no longer the current channel, and baglan() will open a new
        // one.
        tupBarkodKanali() = nullptr;
        eski->close();
        eski->deleteLater();
    }
    // The request comes first because it creates the channel that streamAc() listens to. The
    // answer cannot slip by in between: it is delivered by the event loop, after this method has
    // returned.
    yaziciTasarimlariGetir();
    streamAc();
    baslikAyarla();
}

void BarkodYazdirPageState::baglan()
{
    if (acik(tupBarkodKanali()))
        return;
    try {
        m_ws.wsConnectTupBarkodu();
    } catch (const KavHata &) {
        // no address set: no channel, the page shows that nothing was found
    }
}

void BarkodYazdirPageState::gonder(const QByteArray &mesaj)
{
    QWebSocket *s = tupBarkodKanali();
    if (!s)
        return;
    const QString metin = QString::fromUtf8(mesaj);
    if (s->state() == QAbstractSocket::ConnectedState) {
        s->sendTextMessage(metin);
        return;
    }
    // sent once the link is up
    auto *tek = new QObject(s);
    connect(s, &QWebSocket::connected, tek, [s, metin, tek] {
        s->sendTextMessage(metin);
        tek->deleteLater();
    });
}

void BarkodYazdirPageState::yaziciTasarimlariGetir()
{
    baglan();
    gonder(QByteArrayLiteral("{\"ISLEM\":601}"));
}

void BarkodYazdirPageState::streamAc()
{
    QWebSocket *s = tupBarkodKanali();
    // Listening twice to the same socket would handle each answer twice. m_dinlenen is a QPointer
    // and turns null when its socket is deleted, so a new socket at the same address is not taken
    // for the old one.
    if (!s || s == m_dinlenen)
        return;
    for (const auto &c : m_baglantilar)
        QObject::disconnect(c);
    m_baglantilar.clear();
    m_dinlenen = s;
    m_baglantilar << connect(s, &QWebSocket::textMessageReceived, this, &BarkodYazdirPageState::gelen);
    m_baglantilar << connect(s, &QWebSocket::disconnected, this, [this, s] {
        // The shared pointer is cleared only while it still names this socket; a newer channel
        // must not be lost because an older one has closed. degisti follows in either case, so the
        // page can fall back to its empty view.
        if (tupBarkodKanali() == s)
            tupBarkodKanali() = nullptr;
        Q_EMIT degisti();
    });
}

void BarkodYazdirPageState::gelen(const QString &metin)
{
    const QVariant v = KavJson::parse(metin.toUtf8());
    if (v.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap m = v.toMap();
    const qint64 islem = m.value(L("ISLEM")).toLongLong();
    if (islem == 601) {
        tasarimlar = m.value(L("YAZICI_TASARIMLARI")).toList();
        yazicilar.clear();
        for (const QVariant &y : m.value(L("YAZICI_LISTESI")).toList())
            yazicilar << y.toString();
        // A fresh list resets both choices to its first entries, or to empty texts when a list is
        // empty, so a choice never names something that is no longer offered.
        secilenTasarim = tasarimlar.isEmpty() ? QString()
                                              : tasarimlar.first().toMap().value(L("FullPath")).toString();
        secilenYazici = yazicilar.value(0);
        Q_EMIT degisti();
    } else if (islem == 600) {
        KwDialogs::snackBar(dil("Bilgi"), dil("Yazıcıya gönderildi. Çıktıyı kontrol ediniz."), 4000);
        Q_EMIT gonderildi();
    }
}

// The title comes from the card if there is one, as stock name and serial number: no name and
// serial 17 give the translated "Yeni kayıt" followed by " - 17". Without a card it is the serials
// of the list, such as "17,18", and with neither it is empty.
void BarkodYazdirPageState::baslikAyarla()
{
    if (m_kart) {
        const QVariant ad = m_kart->value(L("TUP_STOK_ADI"));
        baslik = (ad.isNull() || !ad.isValid() ? dil("Yeni kayıt") : ad.toString()) + L(" - ")
            + m_kart->value(L("SERI_NO")).toString();
    } else if (m_liste) {
        QStringList l;
        for (const QVariant &k : *m_liste)
            l << k.toMap().value(L("SERI_NO")).toString();
        baslik = l.join(QLatin1Char(','));
    } else {
        baslik.clear();
    }
    Q_EMIT degisti();
}

QByteArray BarkodYazdirPageState::yazdirmaMesaji() const
{
    // ID is -1 when no single card was given; the cylinders then travel in TUP_LISTESI, which is
    // an empty array when there is no list. The text is put together by hand because a QVariantMap
    // would sort the keys.
    const qint64 id = m_kart ? m_kart->value(L("ID")).toLongLong() : qint64(-1);
    QByteArray m = "{\"ISLEM\":600,\"ID\":" + QByteArray::number(id);
    m += ",\"TASARIM\":" + KavJson::yaz(secilenTasarim);
    m += ",\"MIKTAR\":" + QByteArray::number(miktar);
    m += ",\"YAZICI\":" + KavJson::yaz(secilenYazici);
    m += ",\"TUP_LISTESI\":" + KavJson::yaz(m_liste ? *m_liste : QVariantList()) + "}";
    return m;
}

void BarkodYazdirPageState::barkodYazdir()
{
    baglan();
    gonder(yazdirmaMesaji());
}

void BarkodYazdirPageState::yenile()
{
    yaziciTasarimlariGetir();
    streamAc();
}

bool BarkodYazdirPageState::tasarimGoster() const
{
    // The form needs a design, a printer and a usable channel. If one of them is missing, ciz()
    // shows the "not found" page instead.
    return !tasarimlar.isEmpty() && !yazicilar.isEmpty() && acik(tupBarkodKanali());
}

BarkodYazdirPage::BarkodYazdirPage(std::optional<QVariantMap> kart, std::optional<QVariantList> tupListesi,
    QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_unique<BarkodYazdirPageState>(std::move(kart), std::move(tupListesi)))
{
    setObjectName(L("barkodYazdirPage"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    auto *cubuk = new KwAppBar(this, QString());
    kok->addWidget(cubuk);
    connect(cubuk->ikonAksiyonu(yenileGlif, L("yenileButonu")), &QToolButton::clicked, this,
        [this] { m_state->yenile(); });
    m_govde = new QStackedWidget(this);
    auto *yok = new QLabel(dil("Barkod tasarımı bulunamadı"));
    yok->setObjectName(L("tasarimYok"));
    yok->setAlignment(Qt::AlignCenter);
    m_govde->addWidget(yok);
    auto *form = new QWidget;
    auto *fl = new QVBoxLayout(form);
    fl->addWidget(new QLabel(dil("Tasarım")));
    m_tasarim = new QComboBox;
    m_tasarim->setObjectName(L("tasarimKutusu"));
    fl->addWidget(m_tasarim);
    fl->addWidget(new QLabel(dil("Miktar")));
    KwSayiAlani::Ayarlar sayi;
    sayi.deger = m_state->miktar;
    sayi.tamSayi = true;
    sayi.enAz = 1;
    sayi.enCok = 9999; // labels for one job
    sayi.degisti = [this](double d) { m_state->miktar = int(d); };
    m_miktar = new KwSayiAlani(sayi);
    m_miktar->setObjectName(L("miktarAlani"));
    fl->addWidget(m_miktar);
    fl->addWidget(new QLabel(dil("Yazıcılar")));
    m_yazici = new QComboBox;
    m_yazici->setObjectName(L("yaziciKutusu"));
    fl->addWidget(m_yazici);
    fl->addStretch(1);
    m_govde->addWidget(form);
    kok->addWidget(m_govde, 1);
    auto *yazdir = new QToolButton(this);
    yazdir->setObjectName(L("yazdirButonu"));
    yazdir->setIcon(KwIkon::ikon(yazdirGlif, Static::renkGetir(), 32));
    kok->addWidget(yazdir, 0, Qt::AlignRight);
    connect(yazdir, &QToolButton::clicked, this, [this] { m_state->barkodYazdir(); });
    // activated is emitted for a choice by the user and not when ciz() refills the box, so
    // redrawing cannot overwrite the stored choice.
    connect(m_tasarim, &QComboBox::activated, this,
        [this](int i) { m_state->secilenTasarim = m_tasarim->itemData(i).toString(); });
    connect(m_yazici, &QComboBox::activated, this, [this](int i) { m_state->secilenYazici = m_yazici->itemText(i); });
    connect(m_state.get(), &BarkodYazdirPageState::degisti, this, [this, cubuk] {
        cubuk->setBaslik(m_state->baslik);
        ciz();
    });
    // Called last, because acilis() emits degisti before it returns: the widgets and the
    // connection above must exist by then for the title and the first drawing to appear.
    m_state->acilis();
}

BarkodYazdirPage::~BarkodYazdirPage() = default;

void BarkodYazdirPage::ciz()
{
    {
        // Signals are held back while the box is emptied and refilled, so listeners do not see the
        // passing selections.
        const QSignalBlocker b(m_tasarim);
        m_tasarim->clear();
        for (const QVariant &t : m_state->tasarimlar) {
            const QVariantMap m = t.toMap();
            m_tasarim->addItem(m.value(L("OriginalPath")).toString(), m.value(L("FullPath")));
        }
        // findData() gives -1 when the stored design is not in the list, and the first entry is
        // then shown.
        m_tasarim->setCurrentIndex(std::max(0, m_tasarim->findData(m_state->secilenTasarim)));
    }
    {
        const QSignalBlocker b(m_yazici);
        m_yazici->clear();
        m_yazici->addItems(m_state->yazicilar);
        m_yazici->setCurrentIndex(std::max(0, m_yazici->findText(m_state->secilenYazici)));
    }
    m_govde->setCurrentIndex(m_state->tasarimGoster() ? 1 : 0);
}
