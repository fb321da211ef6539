/*
 * Shows a customer's recent movements or orders, where the user enters quantities and picks
 * earlier prices, and returns the rows that got a quantity. The tabs, dates and search each start
 * a new load, and its answer replaces the rows and redraws the list. Widgets hold no state of
 * their own that must last: quantities and choices live in the row maps, open rows in a list of
 * indexes, and a redraw builds everything from these. Rows are addressed by index throughout, so
 * the indexes and the rows have to change together.
 */
#include "MusteriSonIslemlerPage.h"

#include "KwAppBar.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwSayiAlani.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "KwTema.h"
#include "Ortak.h"
#include "Static.h"
#include "Yetki.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr char16_t takvimAraligi = 0xe916; // date_range

QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// The unselected tab gets a transparent border of the same width, so its text does not move when
// the selection changes.
QString sekmeStili(bool secili)
{
    return QStringLiteral("QPushButton { font-weight: 600; border: none; border-bottom: %1; padding: 8px; }")
        .arg(secili ? QStringLiteral("2px solid blue") : QStringLiteral("2px solid transparent"));
}

} // namespace

MusteriSonIslemlerPage::MusteriSonIslemlerPage(qint64 cariRef, QWidget *parent)
    : QWidget(parent)
    , m_cariRef(cariRef)
{
    setObjectName(QStringLiteral("musteriSonIslemlerPage"));
    const QDateTime simdi = QDateTime::currentDateTime();
    // The range starts 7776000 seconds back, which is 90 days of 86400 seconds, and ends now.
    m_tarihler = { { QStringLiteral("tarih1"), simdi.addSecs(-7776000) }, { QStringLiteral("tarih2"), simdi } };

    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(QStringLiteral("son_islemler")));
    QVBoxLayout *kok = cerceve->kolon();
    auto *tamamButonu = KwListeCercevesi::ikonButonu(QStringLiteral("tamamButonu"), KwIkon::onay, KwTema::renk());
    connect(tamamButonu, &QToolButton::clicked, this, &MusteriSonIslemlerPage::tamam);
    cerceve->baslikCubugu()->aksiyonEkle(tamamButonu);

    KwSearchBar::Ayarlar a;
    a.onSubmit = [this](QString t) { sonIslemleriGetir(t); };
    m_arama = cerceve->aramaEkle(a, QStringLiteral("aramaAlani"));

    auto *tarihSatiri = new QHBoxLayout;
    for (const QString &anahtar : { QStringLiteral("tarih1"), QStringLiteral("tarih2") }) {
        KwDateTime::Ayarlar t;
        t.value = m_tarihler.value(anahtar).toDateTime().date();
        t.icon = KwIkon::ikon(takvimAraligi, Static::renkGetir());
        // The field delivers a date without a time, so the time of the old value is kept: with
        // 14:05 stored, picking another day gives that day at 14:05. A cleared or invalid value is
        // ignored and the range stays.
        t.onChanged = [this, anahtar](QVariant v) {
            if (v.typeId() == QMetaType::QDate && v.toDate().isValid())
                tarihDegistir(anahtar, QDateTime(v.toDate(), m_tarihler.value(anahtar).toDateTime().time()));
        };
        auto *alan = new KwDateTime(t);
        alan->setObjectName(anahtar);
        tarihSatiri->addWidget(alan);
    }
    kok->addLayout(tarihSatiri);

    auto *sekmeler = new QHBoxLayout;
    m_sekme5 = new QPushButton(Static::getLangData(QStringLiteral("Son Hareketler")));
    m_sekme5->setObjectName(QStringLiteral("sekme5"));
    m_sekme7 = new QPushButton(Static::getLangData(QStringLiteral("Son Siparişler")));
    m_sekme7->setObjectName(QStringLiteral("sekme7"));
    connect(m_sekme5, &QPushButton::clicked, this, [this] { fisTuruDegistir(5); });
    connect(m_sekme7, &QPushButton::clicked, this, [this] { fisTuruDegistir(7); });
    sekmeler->addWidget(m_sekme5);
    sekmeler->addWidget(m_sekme7);
    kok->addLayout(sekmeler);
    KwListeCercevesi::ayracEkle(kok);
    m_liste = cerceve->listeEkle(true);
    // Draws the tabs and an empty list at once, without waiting for the service. It needs both tab
    // buttons and m_liste, so it cannot move further up.
    ciz();
    sonIslemleriGetir();
}

bool MusteriSonIslemlerPage::fiyatlariGorur()
{
    // Read from the stored document at each call. A missing level turns into an empty map and the
    // value into 0, so without an entry the prices stay hidden.
    const QVariant v = Yetki()
                           .kayitliBelge()
                           .value(QStringLiteral("YETKI_ROOT"))
                           .toMap()
                           .value(QStringLiteral("MALZEME_YETKI"))
                           .toMap()
                           .value(QStringLiteral("SON_SATIS_FIYATLARI"));
    return v.toDouble() == 1;
}

QCoro::Task<void> MusteriSonIslemlerPage::sonIslemleriGetir(QString aranan)
{
    QPointer<MusteriSonIslemlerPage> ben(this);
    // Taken before the wait. If load 2 starts while load 1 is running, m_istek is 2 and the answer
    // to load 1 is dropped, whichever arrives first.
    const int istek = ++m_istek;
    const auto satirlar = co_await m_back.sonIslemleriGetir(m_fisTuru, m_cariRef, aranan, m_tarihler);
    // Only the latest load is shown: an older answer would put one kind's rows under the
    // other kind's tab.
    if (!ben || istek != m_istek || !satirlar)
        co_return;
    // The new rows come with zero quantities and fresh details, so entries made on the old rows
    // end here.
    m_satirlar = MusteriSonIslemlerBack::satirlariHazirla(*satirlar);
    // The open rows are remembered by index, and an index into the old list would open an
    // unrelated row in the new one.
    m_acik.clear();
    ciz();
}

void MusteriSonIslemlerPage::fisTuruDegistir(int fisTuru)
{
    m_fisTuru = fisTuru;
    // Marks the new tab right away; the rows follow when the answer arrives.
    ciz();
    sonIslemleriGetir();
}

void MusteriSonIslemlerPage::tarihDegistir(const QString &anahtar, const QDateTime &tarih)
{
    m_tarihler.insert(anahtar, tarih);
    sonIslemleriGetir();
}

void MusteriSonIslemlerPage::miktarYaz(int satir, double miktar)
{
    if (satir < 0 || satir >= m_satirlar.size())
        return;
    // No redraw here: it would replace the very field that is reporting the change while the user
    // types in it.
    m_satirlar[satir].insert(QStringLiteral("EKLENEN_MIKTAR"), Ortak::inputFormatMoney(miktar));
}

void MusteriSonIslemlerPage::detayTiklandi(int satir, int detay)
{
    if (satir < 0 || satir >= m_satirlar.size() || !fiyatlariGorur())
        return;
    // detay counts in the sorted DETAILS. That order is in place because the buttons exist only
    // after getDetaylar has sorted the row.
    MusteriSonIslemlerBack::detaySec(m_satirlar[satir], detay);
    // The redraw shows the new colour of the button and the quantity of 1 that the choice may have
    // set.
    ciz();
}

QVariantList MusteriSonIslemlerPage::getDetaylar(int satir)
{
    if (satir < 0 || satir >= m_satirlar.size() || !fiyatlariGorur())
        return {};
    const QVariant limit = Static::ayarlarJsonSistem().value(QStringLiteral("ALIS_SATIS_FIYAT_LIMIT"));
    bool sayi = false;
    const int n = limit.toInt(&sayi);
    // Sorts the details inside m_satirlar, not in a copy. A limit that is absent or not a number
    // becomes 20, while a stored 0 counts as a number and shows no details.
    return MusteriSonIslemlerBack::detaylariSirala(m_satirlar[satir], sayi ? n : 20);
}

void MusteriSonIslemlerPage::tamam()
{
    // The result is a list even when no row has a quantity; it is then empty.
    kwSayfaKapat(this, MusteriSonIslemlerBack::sonuc(m_satirlar));
}

void MusteriSonIslemlerPage::ciz()
{
    m_sekme5->setStyleSheet(sekmeStili(m_fisTuru == 5));
    m_sekme7->setStyleSheet(sekmeStili(m_fisTuru == 7));
    KwListeCercevesi::temizle(m_liste);
    for (int i = 0; i < m_satirlar.size(); ++i) {
        m_liste->addWidget(satirYap(i));
        KwListeCercevesi::ayracEkle(m_liste);
    }
    // Added after the rows, so that a short list stays at the top.
    m_liste->addStretch();
}

QWidget *MusteriSonIslemlerPage::satirYap(int i)
{
    const QVariantMap &s = m_satirlar.at(i);
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("satir_%1").arg(i));
    auto *kolon = new QVBoxLayout(w);
    auto *ust = new QHBoxLayout;
    // m_acik outlives the widgets, so a row stays open when a redraw is caused by something else,
    // such as choosing a price.
    const bool acik = m_acik.contains(i);
    auto *ac = new QToolButton;
    ac->setObjectName(QStringLiteral("acButonu"));
    ac->setAutoRaise(true);
    ac->setIcon(KwIkon::ikon(acik ? 0xe5ce : KwIkon::asagiOk, KwTema::renk())); // expand_less / more
    connect(ac, &QToolButton::clicked, this, [this, i] {
        if (m_acik.contains(i))
            m_acik.removeAll(i);
        else
            m_acik << i;
        ciz();
    });
    ust->addWidget(ac);
    auto *yazilar = new QVBoxLayout;
    auto *ad = KwListeParcalari::etiket(metin(s.value(QStringLiteral("NAME"))).trimmed());
    ad->setWordWrap(true);
    // Cuts the wrapped name at about two lines: a line spacing of 16 gives a limit of 36 pixels.
    ad->setMaximumHeight(ad->fontMetrics().lineSpacing() * 2 + 4);
    yazilar->addWidget(ad);
    yazilar->addWidget(KwListeParcalari::etiket(metin(s.value(QStringLiteral("UNITLINE_NAME")))));
    ust->addLayout(yazilar, 1);
    KwSayiAlani::Ayarlar m;
    // Reads back what miktarYaz or a price choice stored in the row; a value that gives no number
    // shows as 0.
    m.deger = Ortak::sayiGirdisi(s.value(QStringLiteral("EKLENEN_MIKTAR"))).value_or(0);
    m.ipucu = Static::getLangData(QStringLiteral("miktar"));
    m.hiza = Qt::AlignCenter;
    // The captured index stays right because the field is rebuilt whenever m_satirlar is replaced.
    m.degisti = [this, i](double d) { miktarYaz(i, d); };
    auto *miktar = new KwSayiAlani(m);
    miktar->setObjectName(QStringLiteral("miktarAlani"));
    miktar->setToolTip(Static::getLangData(QStringLiteral("miktar")));
    miktar->setFixedWidth(75);
    ust->addWidget(miktar);
    kolon->addLayout(ust);

    if (acik) {
        // Asked for open rows only, so closed ones are neither sorted nor checked for the price
        // right. The call writes to m_satirlar, which s refers into, so s should not be read after
        // it.
        const QVariantList detaylar = getDetaylar(i);
        // Without the price right, without details or with a limit of 0, an open row gets no
        // strip.
        if (!detaylar.isEmpty()) {
            auto *serit = new QWidget;
            auto *satir = new QHBoxLayout(serit);
            satir->setContentsMargins(0, 0, 0, 0);
            // The shown details are the first ones of the sorted DETAILS, so d can be passed to
            // detayTiklandi as it is.
            for (int d = 0; d < detaylar.size(); ++d) {
                const QVariantMap dt = detaylar.at(d).toMap();
                QString yazi = metin(dt.value(QStringLiteral("AMOUNT"))) + QStringLiteral(" x ")
                    + Ortak::formatMoney(dt.value(QStringLiteral("PRICE"))) + QLatin1Char(' ')
                    + metin(dt.value(QStringLiteral("DOVIZ")));
                const double iskonto = dt.value(QStringLiteral("DISCOUNT")).toDouble();
                // Rounded up to a whole percent: a discount of 7.2 reads %8. Zero or less adds
                // nothing.
                if (iskonto > 0)
                    yazi += QStringLiteral("   %") + QString::number(std::ceil(iskonto));
                const QDateTime tarih = Ortak::shortDate(metin(dt.value(QStringLiteral("DATE_"))));
                yazi += QLatin1Char('\n') + Ortak::tarihGoster(tarih);
                auto *cip = new QPushButton(yazi);
                cip->setObjectName(QStringLiteral("detay_%1").arg(d));
                const bool secili = dt.value(QStringLiteral("SELECTED")).toBool();
                cip->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 6px; padding: 4px;")
                                       .arg(secili ? Static::renkGetir().name() : QStringLiteral("#424242")));
                connect(cip, &QPushButton::clicked, this, [this, i, d] { detayTiklandi(i, d); });
                satir->addWidget(cip);
            }
            satir->addStretch();
            // The buttons sit side by side in a strip of fixed height, so many details scroll
            // sideways and do not make the row taller.
            auto *kaydir = new QScrollArea;
            kaydir->setFrameShape(QFrame::NoFrame);
            kaydir->setWidgetResizable(true);
            kaydir->setWidget(serit);
            kaydir->setFixedHeight(70);
            kolon->addWidget(kaydir);
        }
    }
    return w;
}
