/*
 * Shows customers in a grid where their order days and order interval can be changed. The search
 * text goes into aranan, carileriGetir reads the matching rows, and degisti hands them to the
 * table. A tap on a day leads to rotaSec and a choice in the interval dialog to
 * rotaSikligiDegistir; both change a copy of the row and pass it to kaydet, which sends the whole
 * card. After the answer the rows are read again, so the grid is refreshed from the data source
 * and not from the changed copy.
 */
#include "RotaDuzenlePage.h"

#include "KavHata.h"
#include "KwAdvancedTable.h"
#include "KwDialogs.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwSearchBar.h"
#include "KwTema.h"
#include "KwTiklanabilir.h"
#include "M_CLCARD.h"
#include "Ortak.h"
#include "Yetki.h"
#include "YonetimYardim.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QVBoxLayout>

using namespace YonetimYardim;

namespace {

// A weekday's name that gives way when its cell is narrow: cut with an ellipsis.
class GunAdi : public QLabel
{
public:
    using QLabel::QLabel;
    // Asks for the width of one wide letter and an ellipsis instead of the full name, so a layout
    // may shrink the tile below its text. The height stays that of the label.
    QSize minimumSizeHint() const override
    {
        return { fontMetrics().horizontalAdvance(QStringLiteral("W…")), QLabel::minimumSizeHint().height() };
    }

protected:
    // The text is cut while painting, to the width of that moment. text() and the size hint keep
    // the full name, which lets the column be measured for uncut names.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        style()->drawItemText(&p, rect(), Qt::AlignCenter, palette(), isEnabled(),
            fontMetrics().elidedText(text(), Qt::ElideRight, width()), foregroundRole());
    }
};

// The seven day tiles of a customer, Monday first: the name over its box, so that the
// week stays narrow; a tap on the tile or the box flips the day.
QWidget *gunHucresi(const QPointer<RotaDuzenlePage> &ben, const QVariantMap &s)
{
    auto *w = new QWidget;
    auto *satir = new QHBoxLayout(w);
    satir->setContentsMargins(0, 0, 0, 0);
    satir->setSpacing(0);
    const QVariantList gunler = Ortak::orderDays(s.value(L("ORDDAY")));
    for (const QVariant &v : gunler) {
        const QVariantMap g = v.toMap();
        const int id = int(KavDeger::tamsayi(g.value(L("ID"))));
        auto *karo = new KwTiklanabilir;
        karo->setObjectName(L("gunKaro") + QString::number(id));
        auto *kolon = new QVBoxLayout(karo);
        kolon->setContentsMargins(4, 0, 4, 0);
        kolon->setSpacing(2);
        auto *ad = new GunAdi(metin(g.value(L("NAME"))));
        ad->setObjectName(L("gunAdi"));
        // the tile under the name takes the tap
        ad->setAttribute(Qt::WA_TransparentForMouseEvents);
        kolon->addWidget(ad);
        auto *kutu = new QCheckBox;
        kutu->setObjectName(L("gun") + QString::number(id));
        kutu->setChecked(g.value(L("SELECTED")).toBool());
        kolon->addWidget(kutu, 0, Qt::AlignHCenter);
        // Captured by value, since the cell lives on after this function returns. The row and its
        // days are those the cell was built from, and the flip starts from them.
        const auto sec = [ben, s, id, gunler] {
            if (ben)
                ben->durum()->rotaSec(s, id, gunler);
        };
        // The box handles its own click and the tile handles a tap beside it, so both need the
        // connection. clicked is emitted for user action and not for setChecked.
        QObject::connect(kutu, &QCheckBox::clicked, kutu, sec);
        QObject::connect(karo, &KwTiklanabilir::tiklandi, karo, sec);
        satir->addWidget(karo);
    }
    return w;
}

} // namespace

RotaDuzenlePageState::RotaDuzenlePageState(QObject *parent)
    : QObject(parent)
{
}

void RotaDuzenlePageState::carileriGetir()
{
    // The text is bound, never written into the query.
    const QString desen = L("%") + aranan + L("%");
    // The same pattern is bound twice, once for the name and once for the code. Searching for "ab"
    // gives "%ab%"; an empty search gives "%%", which matches any text.
    m_satirlar = BllCariKart().getAllWithSpecificQuery(
        L("ACTIVE = 0 AND (DEFINITION_ LIKE ? OR CODE LIKE ?)"), { desen, desen });
    Q_EMIT degisti();
}

// The parameters are copies because the coroutine outlives the call that started it. With gunId 3
// and that day unselected, entry 3 becomes selected and the other six keep their state; the list
// is then turned back into the value stored in ORDDAY.
QCoro::Task<void> RotaDuzenlePageState::rotaSec(QVariantMap satir, int gunId, QVariantList gunler)
{
    QVariantMap kopya = satir;
    for (QVariant &v : gunler) {
        QVariantMap g = v.toMap();
        if (KavDeger::tamsayi(g.value(L("ID"))) == gunId) {
            g.insert(L("SELECTED"), !g.value(L("SELECTED")).toBool());
            // g is a copy of the entry, so the flip reaches the list only through this assignment.
            v = g;
        }
    }
    kopya.insert(L("ORDDAY"), Ortak::orderDaysOfNumber(gunler));
    co_await kaydet(kopya);
}

QCoro::Task<void> RotaDuzenlePageState::rotaSikligiDegistir(QVariantMap satir, qint64 aralik)
{
    QVariantMap kopya = satir;
    kopya.insert(L("CLORDFREQ"), aralik);
    co_await kaydet(kopya);
}

// Common end of both edits. The order matters: busy test, permission, flag, request, message,
// reload. An exception becomes an error result, so the steps after the request still run and the
// busy flag is cleared.
QCoro::Task<void> RotaDuzenlePageState::kaydet(QVariantMap kart)
{
    if (m_mesgul)
        co_return;
    // the page's right is asked again at each save, not only on the way in
    if (Yetki::sayfaKapali(L("RotaYonetimiPage"))) {
        KwDialogs::snackBar(dil("uyari"), dil("Yetkiniz Bulunmamaktadır. Yöneticiniz ile iletişime geçiniz."), 4000);
        co_return;
    }
    // Set with no suspension since the test above, so a second tap cannot slip in between. The
    // flag belongs to the page state and not to a row: while one customer is being saved, a change
    // to another is not sent.
    m_mesgul = true;
    QPointer<RotaDuzenlePageState> ben(this);
    IslemSonucu cevap;
    try {
        // Owned by this call: the request outlives the screen when it is closed meanwhile.
        BllCariKart cari;
        cevap = co_await cari.cariEkleGuncelleOnline(M_CLCARD::fromJson(kart));
    } catch (const std::exception &e) {
        qWarning() << "Cari kaydedilemedi:" << e.what();
        cevap = IslemSonucu::hata(QString::fromUtf8(e.what()));
    }
    // From here on members are used, and the state may have been destroyed during the request.
    if (!ben)
        co_return;
    m_mesgul = false;
    // the reason and whether the change reached the service, long enough to be read
    if (cevap.kod() != 1)
        KwDialogs::snackBar(dil("uyari"), kwKayitHatasi(dil("Rota Düzenle"), cevap), 4000);
    else
        KwDialogs::snackBar(dil("bilgi"), dil("islem_basarili"), 1500);
    // Done after a failed save too, because a clicked box has already changed its own tick and
    // must be drawn again from the row.
    carileriGetir();
}

// Integer division rounds down: 14 gives 2, 10 gives 1, and 3 gives 0, which is raised to 1.
int RotaDuzenlePageState::siklikSecimi(const QVariant &clordfreq)
{
    const int s = int(KavDeger::tamsayi(clordfreq) / 7);
    return s == 0 ? 1 : s;
}

// Inverse of siklikSecimi for the choices 1 to 4: 2 gives 14, and 14 / 7 is 2 again. A choice of 5
// gives 0, which siklikSecimi shows as 1.
qint64 RotaDuzenlePageState::siklikGunu(int secim)
{
    return secim >= 1 && secim <= 4 ? qint64(secim) * 7 : 0;
}

QString RotaDuzenlePageState::siklikAdi(const QVariant &clordfreq)
{
    const int secim = siklikSecimi(clordfreq);
    // The choice is matched by ID and not by position in the list. Without a match the result is
    // an empty text.
    for (const QVariant &v : Static::staticListe().value(L("ROTA_HAFTA_TURLERI")))
        if (KavDeger::tamsayi(v.toMap().value(L("ID"))) == secim)
            return Static::getLangData(v.toMap().value(L("NAME")).toString());
    return QString();
}

RotaDuzenlePage::RotaDuzenlePage(QWidget *parent)
    : QWidget(parent)
    , m_durum(new RotaDuzenlePageState(this))
{
    setObjectName(L("rotaDuzenlePage"));
    auto *cerceve = new KwListeCercevesi(this, dil("Rota Düzenle"), KwAppBar::Gorunum::Tema);
    KwSearchBar::Ayarlar arama;
    arama.onSubmit = [this](const QString &t) {
        m_durum->aranan = t;
        m_durum->carileriGetir();
    };
    // A save searches again with the text the field holds then.
    arama.onChanged = [this](const QString &t) { m_durum->aranan = t; };
    m_arama = cerceve->aramaEkle(arama, L("aramaCubugu"))->alan();
    m_arama->setPlaceholderText(dil("ayar_ara"));

    QPointer<RotaDuzenlePage> ben(this);
    auto musteri = std::make_shared<KwCell>(L("Müşteri"), L("DEFINITION_"));
    musteri->cellBuilder = [](const QVariantMap &s) -> QWidget * {
        return KwListeParcalari::etiket(metin(s.value(L("CODE"))) + L(" - ") + metin(s.value(L("DEFINITION_"))));
    };
    // The days take what their names need in the chosen language; the customer takes the
    // rest of the width, so every column is in view from about 1200 pixels on.
    musteri->minWidth = 200;
    auto gunlerSutunu = std::make_shared<KwCell>(L("Sipariş Günleri"), L("ORDDAY"));
    gunlerSutunu->cellBuilder = [ben](const QVariantMap &s) -> QWidget * { return gunHucresi(ben, s); };
    {
        // A sample cell for an empty row is built just to measure it, and unique_ptr deletes it at
        // the end of the block. The names come in the current language, so the width follows their
        // length.
        std::unique_ptr<QWidget> ornek(gunHucresi(ben, {}));
        gunlerSutunu->width = ornek->sizeHint().width() + 16; // the grid's margin round a cell
    }
    auto siklik = std::make_shared<KwCell>(L("Sipariş Sıklığı"), L("CLORDFREQ"));
    siklik->cellBuilder = [ben](const QVariantMap &s) -> QWidget * {
        auto *t = new KwTiklanabilir;
        t->setObjectName(L("siklik"));
        auto *k = new QVBoxLayout(t);
        k->setContentsMargins(2, 2, 2, 2);
        k->addWidget(new QLabel(dil("Periyod")));
        auto *deger = KwListeParcalari::etiket(RotaDuzenlePageState::siklikAdi(s.value(L("CLORDFREQ"))));
        deger->setObjectName(L("siklikAdi"));
        k->addWidget(deger);
        QObject::connect(t, &KwTiklanabilir::tiklandi, t, [ben, s] {
            if (ben)
                ben->siklikSor(s);
        });
        return t;
    };
    siklik->width = 140;
    const auto dar = [](const char *baslik, const char *alan, double genislik) {
        auto c = std::make_shared<KwCell>(QString::fromUtf8(baslik), QString::fromLatin1(alan));
        c->width = genislik;
        return c;
    };
    m_tablo = new KwAdvancedTable({ musteri, dar("İl", "CITY", 100), dar("İlçe", "TOWN", 100),
                                      dar("Özel K.", "SPECODE", 100), dar("Yetki K.", "CYPHCODE", 90), gunlerSutunu,
                                      siklik },
        {});
    cerceve->govdeEkle(m_tablo);
    // Queued, because the change may start from a box or tile inside a cell, and new data should
    // not reach the grid while that widget's handler is still running.
    connect(m_durum, &RotaDuzenlePageState::degisti, this,
        [this] { m_tablo->setDataSource(m_durum->satirlar()); }, Qt::QueuedConnection);
    // Comes after the connection, so that the first degisti reaches the table. The search text is
    // still empty here, which lists active customers without narrowing them.
    m_durum->carileriGetir();
}

QCoro::Task<void> RotaDuzenlePage::siklikSor(QVariantMap satir)
{
    QPointer<RotaDuzenlePage> ben(this);
    const int gosterilen = RotaDuzenlePageState::siklikSecimi(satir.value(L("CLORDFREQ")));
    QVariantList secenekler;
    for (const QVariant &v : Static::staticListe().value(L("ROTA_HAFTA_TURLERI"))) {
        QVariantMap m = v.toMap();
        // The name is translated in the copy m, so the shared static list keeps its language key.
        m.insert(L("NAME"), Static::getLangData(m.value(L("NAME")).toString()));
        secenekler << m;
    }
    KwDialogs dialogs;
    const int secilen = co_await dialogs.showRadioAlert(this, dil("Periyod"), secenekler, gosterilen);
    // Closing without a pick, or keeping the choice shown, changes nothing.
    if (!ben || secilen < 0 || secilen == gosterilen)
        co_return;
    co_await m_durum->rotaSikligiDegistir(satir, RotaDuzenlePageState::siklikGunu(secilen));
}
