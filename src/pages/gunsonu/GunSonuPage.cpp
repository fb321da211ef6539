/*
 * Builds the end-of-day screen: totals by kind of movement as charts or a table, and below them
 * totals by customer as a grouped list or a table. GunSonuPageState holds the query in istek, the
 * figures and the view switches; the controls here write to it and ask it to fetch, and on degisti
 * ciz() discards the whole content and builds it anew. Because the controls are part of that
 * content, the view switches and the salesman box queue their redraw. The drawer lies over the
 * page outside the layout, is rebuilt at the end of ciz() and is placed by resizeEvent().
 */
#include "GunSonuPage.h"

#include "GunSonuPageState.h"
#include "KavDeger.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwAdvancedTable.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwMultipleSelectBox.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "Ortak.h"
#include "Static.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFrame>
#include <QHash>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QLocale>
#include <QValueAxis>

namespace {

// Private-use code points without a meaning in ordinary text; they are only passed on to be drawn
// as icons.
constexpr char16_t yaziciGlifi = 0xe8ad;
constexpr char16_t tabloGlifi = 0xe265;
constexpr char16_t kitapGlifi = 0xe865;
constexpr char16_t kisiGlifi = 0xe7fd;
constexpr char16_t menuGlifi = 0xe5d2;

QFrame *ayrac()
{
    auto *c = new QFrame;
    c->setFrameShape(QFrame::HLine);
    c->setFrameShadow(QFrame::Sunken);
    return c;
}

// Used directly for customer names, which are data and must not go through the language lookup;
// only the placeholder is translated.
QString tanimsiz(const QVariant &v)
{
    return KavDeger::bos(v) ? Static::getLangData(QStringLiteral("tanimsiz")) : v.toString();
}

// The ERP names its kinds of movement in Turkish; on screen they read in the chosen language,
// while the printed and exported report keeps the ERP's words.
QString turAdi(const QVariant &v)
{
    return KavDeger::bos(v) ? tanimsiz(v) : Static::getLangData(v.toString());
}

} // namespace

GunSonuPage::GunSonuPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new GunSonuPageState(this, this))
{
    setObjectName(L("gunSonuPage"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    auto *bar = new KwAppBar(this, dil("GunSonuPage"));
    QToolButton *cekmeceButonu = bar->ikonAksiyonu(menuGlifi, L("cekmeceButonu"));
    kok->addWidget(bar);
    auto *kaydirma = new QScrollArea;
    kaydirma->setWidgetResizable(true);
    auto *govde = new QWidget;
    m_icerikDuzeni = new QVBoxLayout(govde);
    kaydirma->setWidget(govde);
    kok->addWidget(kaydirma, 1);

    cekmeceKur();
    // The drawer shares its parent with the scroll area, so raise() puts it on top when it opens.
    connect(cekmeceButonu, &QToolButton::clicked, this, [this] {
        m_cekmece->setVisible(!m_cekmece->isVisible());
        m_cekmece->raise();
    });
    connect(m_state, &GunSonuPageState::degisti, this, [this] { ciz(); });
    // Drawn once before the fetches, so the search, the dates and the switches are there whatever
    // the answers bring.
    ciz();
    m_state->gunSonuGetir();
    m_state->satisElemanlariGetir();
}

QPair<char16_t, QColor> GunSonuPage::getIcon(const QVariant &trcode)
{
    // A missing code counts as 0 and takes the default icon.
    switch (KavDeger::tamsayi(trcode, 0)) {
    case 1: return { char16_t(0xe873), QColor(QStringLiteral("orange")) };
    case 2: return { char16_t(0xe873), QColor(Qt::red) };
    case 850: return { char16_t(0xe7f6), Static::renkGetir() };
    default: return { char16_t(0xe8b0), QColor(Qt::darkGreen) };
    }
}

void GunSonuPage::tarihSec(const QString &alan)
{
    QPointer<GunSonuPage> ben(this);
    // The coroutine gets the page and the field as parameters, which are copied into its frame.
    // Captures would live in the temporary lambda, which is gone after this statement while the
    // date dialog is still open.
    [](QPointer<GunSonuPage> sayfa, QString a) -> QCoro::Task<void> {
        KwDialogs d;
        const auto secilen = co_await d.dateTimePicker(sayfa);
        if (!sayfa || !secilen)
            co_return;
        sayfa->m_state->istek.insert(a, KavTarih::servisMetni(secilen->startOfDay()));
        // Redrawn at once so the button carries the new date while the figures are still being
        // fetched.
        sayfa->ciz();
        co_await sayfa->m_state->gunSonuGetir();
    }(ben, alan);
}

QWidget *GunSonuPage::turToplamlari()
{
    if (m_state->toplam) {
        auto tur = std::make_shared<KwCell>(dil("Tür"), L("NAME"));
        tur->gosterim = [](const QVariant &d) { return turAdi(d); };
        auto doviz = std::make_shared<KwCell>(dil("Döviz"), L("DOVIZ"));
        auto toplam = std::make_shared<KwCell>(dil("Toplam"), L("TOTAL"), EnmCellType::money);
        auto *t = new KwAdvancedTable({ tur, doviz, toplam }, m_state->turToplamlari);
        t->setObjectName(L("turToplamlariTablosu"));
        t->pdfHeader = m_state->disaAktarimBasligi;
        t->setMinimumHeight(500);
        return t;
    }
    // One chart per currency, each on its own scale: a bar of dollars is never measured
    // against lira.
    QStringList dovizler;
    // QHash keeps no order, so dovizler remembers the currencies as they first appear. Rows in TL,
    // USD, TL give two charts, TL with two bars and then USD with one.
    QHash<QString, QList<QVariantMap>> dovizeGore;
    for (const QVariantMap &t : m_state->turToplamlari) {
        const QString simge = t.value(L("DOVIZ")).toString();
        // Asked before the insertion below, because operator[] creates the key and the currency
        // would then never reach dovizler.
        if (!dovizeGore.contains(simge))
            dovizler << simge;
        dovizeGore[simge] << t;
    }
    auto *kutu = new QWidget;
    kutu->setObjectName(L("turToplamlariGrafikleri"));
    auto *d = new QVBoxLayout(kutu);
    d->setContentsMargins(0, 0, 0, 0);
    for (const QString &simge : dovizler)
        d->addWidget(turGrafigi(dovizeGore.value(simge)));
    // Without rows one empty chart is still drawn, so the section keeps its place.
    if (dovizler.isEmpty())
        d->addWidget(turGrafigi({}));
    return kutu;
}

QWidget *GunSonuPage::turGrafigi(const QList<QVariantMap> &turler)
{
    auto *chart = new QChart;
    auto *seri = new QHorizontalBarSeries;
    auto *set = new QBarSet(dil("Toplam"));
    set->setColor(Static::renkGetir());
    QStringList kategoriler;
    // Both limits start at 0, so the zero line is always within the range: totals of 100 and 250
    // give 0 to 250, not 100 to 250.
    double enCok = 0;
    double enAz = 0;
    for (const QVariantMap &t : turler) {
        // Rounded to two decimals, 12.346 to 12.35; the tooltip reads this rounded value back from
        // the set.
        const double v = qRound64(t.value(L("TOTAL")).toDouble() * 100) / 100.0;
        *set << v;
        enCok = std::max(enCok, v);
        enAz = std::min(enAz, v);
        const QString simge = t.value(L("DOVIZ")).toString();
        kategoriler << turAdi(t.value(L("NAME"))) + (simge.isEmpty() ? QString() : L(" (") + simge + L(")"));
    }
    seri->append(set);
    chart->addSeries(seri);
    auto *y = new QBarCategoryAxis;
    y->append(kategoriler);
    chart->addAxis(y, Qt::AlignLeft);
    seri->attachAxis(y);
    // Totals of 500 and -120 give a range of -120 to 500, and a lone -50 gives -50 to 0. With no
    // totals, or only zeros, the upper end becomes 1, since a range from 0 to 0 has no width to
    // draw on.
    auto *x = new QValueAxis;
    // a negative total (returns over sales) draws its bar to the left of the zero line
    x->setRange(enAz, enCok > 0 || enAz < 0 ? enCok : 1);
    // The axis reads as the amounts beside it do (Ortak::formatMoney: "." groups, "," and the
    // company's decimals), in every language.
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    x->setLabelFormat(L("%.") + QString::number(Ortak::ondalikHaneSayisi()) + L("f"));
    chart->addAxis(x, Qt::AlignBottom);
    seri->attachAxis(x);
    chart->legend()->hide();
    // The set belongs to the series and the series to the chart, so with the chart as context the
    // captured pointer is valid whenever this runs.
    connect(set, &QBarSet::clicked, chart, [set, kategoriler](int i) {
        QToolTip::showText(QCursor::pos(), kategoriler.value(i) + L(": ") + Ortak::formatMoney(set->at(i)));
    });
    // The view takes over the chart, and with it the series and axes, so deleting the content on a
    // redraw frees them all.
    auto *v = new QChartView(chart);
    v->setObjectName(L("turToplamlariGrafigi"));
    v->setMinimumHeight(300);
    return v;
}

QWidget *GunSonuPage::cariToplamlari()
{
    if (m_state->liste) {
        auto cari = std::make_shared<KwCell>(dil("Cari"), L("CL_DEFINITION"));
        auto tur = std::make_shared<KwCell>(dil("Tür"), L("NAME"));
        tur->gosterim = [](const QVariant &d) { return turAdi(d); };
        auto doviz = std::make_shared<KwCell>(dil("Döviz"), L("DOVIZ"));
        auto toplam = std::make_shared<KwCell>(dil("Toplam"), L("TOTAL"), EnmCellType::money);
        auto *t = new KwAdvancedTable({ cari, tur, doviz, toplam }, m_state->cariSatirlari);
        t->setObjectName(L("cariToplamlariTablosu"));
        t->pdfHeader = m_state->disaAktarimBasligi;
        t->setMinimumHeight(500);
        return t;
    }
    auto *kutu = new QWidget;
    kutu->setObjectName(L("cariToplamlariListesi"));
    auto *d = new QVBoxLayout(kutu);
    for (const auto &grup : m_state->cariGruplari) {
        // first() below needs at least one row.
        if (grup.isEmpty())
            continue;
        auto *ad = new QLabel(tanimsiz(grup.first().value(L("CL_DEFINITION"))));
        // QLabel would otherwise guess the format, and a name containing something like "<b>"
        // would be read as markup.
        ad->setTextFormat(Qt::PlainText);
        ad->setObjectName(L("cariGrupAdi"));
        ad->setStyleSheet(L("color: #444; font-weight: 600;"));
        d->addWidget(ad);
        for (const QVariantMap &k : grup) {
            auto *satir = new QHBoxLayout;
            const auto ikon = getIcon(k.value(L("TRCODE")));
            auto *i = new QLabel;
            i->setPixmap(KwIkon::pixmap(ikon.first, ikon.second, 18));
            auto *islem = new QLabel(turAdi(k.value(L("NAME"))));
            islem->setTextFormat(Qt::PlainText);
            auto *tutar = new QLabel(GunSonuPageState::simgeliTutar(k));
            tutar->setTextFormat(Qt::PlainText);
            tutar->setObjectName(L("cariSatirTutari"));
            tutar->setStyleSheet(L("font-weight: bold;"));
            satir->addWidget(i);
            satir->addWidget(islem, 1);
            satir->addWidget(tutar);
            // Only here do the row and its three labels get an owner; until then they have no
            // parent.
            d->addLayout(satir);
        }
        d->addWidget(ayrac());
    }
    return kutu;
}

void GunSonuPage::ciz()
{
    // Taken out of the layout at once so old and new content never stand together, but deleted
    // later, because the redraw may have been set off by a widget inside it.
    if (m_icerik) {
        m_icerikDuzeni->removeWidget(m_icerik);
        m_icerik->deleteLater();
    }
    m_icerik = new QWidget;
    auto *d = new QVBoxLayout(m_icerik);
    d->setContentsMargins(0, 0, 0, 0);

    auto *tarihler = new QWidget;
    auto *td = new QHBoxLayout(tarihler);
    td->setContentsMargins(0, 0, 0, 0);
    const auto tarihButonu = [this, td](const QString &alan, const char *ad) {
        // A date that cannot be read leaves the button without text, yet it can still be clicked
        // to choose one.
        const auto t = KavTarih::oku(m_state->istek.value(alan));
        auto *b = new QPushButton(t ? Ortak::tarihGoster(t->zaman) : QString());
        b->setObjectName(L(ad));
        b->setFlat(true);
        b->setStyleSheet(L("font-weight: bold; color: %1;").arg(Static::renkGetir().name()));
        connect(b, &QPushButton::clicked, this, [this, alan] { tarihSec(alan); });
        td->addWidget(b);
    };
    tarihButonu(L("tarih"), "baslangicTarihiButonu");
    td->addWidget(new QLabel(L("-")));
    tarihButonu(L("tarih2"), "bitisTarihiButonu");
    KwSearchBar::Ayarlar a;
    a.text = m_state->istek.value(L("aranan"));
    a.suffix = tarihler;
    QPointer<GunSonuPageState> s(m_state);
    a.onSubmit = [s](const QString &t) {
        if (!s)
            return;
        // Stored in istek next to the dates, so a fetch started by another control keeps the
        // search text.
        s->istek.insert(QStringLiteral("aranan"), t);
        s->gunSonuGetir();
    };
    auto *arama = new KwSearchBar(a);
    arama->setObjectName(L("gunSonuArama"));
    d->addWidget(arama);

    QVariantList secenekler;
    for (const QVariantMap &k : m_state->satisElemanlari)
        secenekler << k;
    // The box receives the address of this list, so it has to be a member that outlives ciz(). It
    // is refilled from secilenler, which holds the choice between redraws.
    m_secimKutusu.clear();
    for (qint64 r : m_state->secilenler)
        m_secimKutusu << r;
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(kisiGlifi, Static::renkGetir()));
    auto *kutu = new KwMultipleSelectBox(dil("Satış Elemanı"), L("SLSMAN_REF"), L("DEFINITION_"), ikon, secenekler,
        &m_secimKutusu, [this, s](const QVariantList &secim) {
            if (!s)
                return;
            QList<qint64> l;
            for (const QVariant &v : secim)
                l << v.toLongLong();
            s->secilenler = l;
            // degisti rebuilds the content and discards the very box whose callback is running, so
            // this waits until the callback has returned. The redraw comes first and shows the new
            // choice, then the fetch starts; s is tested again because the state may be gone by
            // then.
            QMetaObject::invokeMethod(this, [s] {
                if (s) {
                    Q_EMIT s->degisti();
                    s->gunSonuGetir();
                }
            }, Qt::QueuedConnection);
        },
        true);
    kutu->setObjectName(L("satisElemaniKutusu"));
    d->addWidget(kutu);
    if (m_state->yuklemeHatasi) {
        // over the figures it speaks of, not over the search
        auto *alan = new QVBoxLayout;
        d->addLayout(alan);
        // The bar's action repeats the fetch with whatever istek and secilenler hold at that
        // moment.
        KwListeCercevesi::yuklemeHatasiEkle(alan, [s] {
            if (s)
                s->gunSonuGetir();
        }, *m_state->yuklemeHatasi);
    }

    auto *dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    auto *yazdir = new QToolButton;
    yazdir->setObjectName(L("yazdirButonu"));
    yazdir->setIcon(KwIkon::ikon(yaziciGlifi, Static::renkGetir()));
    auto *toplamButonu = new QToolButton;
    toplamButonu->setObjectName(L("toplamGorunumButonu"));
    toplamButonu->setIcon(KwIkon::ikon(tabloGlifi, m_state->toplam ? QColor(Qt::blue) : QColor(Qt::gray)));
    dugmeler->addWidget(yazdir);
    dugmeler->addWidget(toplamButonu);
    d->addLayout(dugmeler);
    connect(yazdir, &QToolButton::clicked, this, [s] {
        if (s)
            s->gunSonuYazdir();
    });
    connect(toplamButonu, &QToolButton::clicked, this, [this] {
        // Only the view changes: table and charts read the same turToplamlari, so nothing is
        // fetched. The redraw is queued because it discards the button being clicked.
        m_state->toplam = !m_state->toplam;
        QMetaObject::invokeMethod(this, [this] { ciz(); }, Qt::QueuedConnection);
    });

    d->addWidget(turToplamlari());
    d->addWidget(ayrac());

    auto *baslik = new QHBoxLayout;
    auto *kitap = new QLabel;
    kitap->setPixmap(KwIkon::pixmap(kitapGlifi, Static::renkGetir()));
    auto *yazi = new QLabel(dil("Cari Bazlı İşlemler"));
    yazi->setStyleSheet(L("font-weight: bold; color: %1;").arg(Static::renkGetir().name()));
    auto *listeButonu = new QToolButton;
    listeButonu->setObjectName(L("listeGorunumButonu"));
    listeButonu->setIcon(KwIkon::ikon(tabloGlifi, m_state->liste ? QColor(Qt::blue) : QColor(Qt::gray)));
    baslik->addWidget(kitap);
    baslik->addWidget(yazi, 1);
    baslik->addWidget(listeButonu);
    d->addLayout(baslik);
    connect(listeButonu, &QToolButton::clicked, this, [this] {
        // Here the table reads cariSatirlari and the list cariGruplari, both already held by the
        // state.
        m_state->liste = !m_state->liste;
        QMetaObject::invokeMethod(this, [this] { ciz(); }, Qt::QueuedConnection);
    });
    d->addWidget(cariToplamlari());
    d->addStretch(1);
    m_icerikDuzeni->addWidget(m_icerik);
    cekmeceKur();
}

void GunSonuPage::cekmeceKur()
{
    // Carried over to the new drawer; without it every redraw, even one caused by an arriving
    // answer, would close a drawer the user has open.
    const bool acik = m_cekmece && m_cekmece->isVisible();
    if (m_cekmece)
        m_cekmece->deleteLater();
    // A direct child of the page and in no layout, so it covers the content instead of pushing it
    // aside; its place has to be set by hand.
    m_cekmece = new QFrame(this);
    m_cekmece->setObjectName(L("gunSonuCekmecesi"));
    m_cekmece->setFrameShape(QFrame::StyledPanel);
    m_cekmece->setAutoFillBackground(true);
    kwGeriKatmaniKur(m_cekmece); // back closes the open drawer first
    auto *d = new QVBoxLayout(m_cekmece);
    auto *baslik = new QLabel(dil("İşlemler"));
    baslik->setStyleSheet(L("font-weight: bold; color: white; background: %1; padding: 8px;").arg(Static::renkGetir().name()));
    d->addWidget(baslik);
    d->addWidget(ayrac());
    const auto girdiler = m_state->cekmeceGirdileri();
    QPointer<GunSonuPageState> s(m_state);
    for (int i = 0; i < girdiler.size(); ++i) {
        const auto &g = girdiler.at(i);
        auto *b = new QToolButton;
        b->setObjectName(L("cekmece_") + g.sinif);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        b->setIcon(KwIkon::ikon(g.ikon, Static::renkGetir()));
        b->setText(Static::getLangData(g.metin));
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The entry is captured by copy, since girdiler is gone by the time of the click.
        connect(b, &QToolButton::clicked, this, [s, g] {
            if (s)
                s->girdiAc(g);
        });
        d->addWidget(b);
        // Lines follow the first nine entries only, so a tenth one ends the list without a line
        // under it.
        if (i < 9)
            d->addWidget(ayrac());
    }
    d->addStretch(1);
    m_cekmece->setVisible(acik);
    // A fresh drawer has no geometry yet and no resize event is due, so the placement is run by
    // hand. The null event marks that case and keeps the base class out of it.
    resizeEvent(nullptr);
}

void GunSonuPage::resizeEvent(QResizeEvent *e)
{
    if (e)
        QWidget::resizeEvent(e);
    // A resize can arrive while there is no drawer.
    if (m_cekmece) {
        // On a page 1000 wide the drawer takes 300 and starts at 700; on one 240 wide it fills the
        // width. The height left under the bar is held at 0 or more, for a page lower than the bar
        // itself.
        const int w = std::min(300, width());
        m_cekmece->setGeometry(width() - w, KwAppBar::yukseklik, w, std::max(0, height() - KwAppBar::yukseklik));
    }
}
