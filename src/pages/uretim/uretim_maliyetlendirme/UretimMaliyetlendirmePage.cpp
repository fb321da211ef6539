/*
 * Lists production slips by date range and search text and starts their costing under a chosen
 * price option. The constructor lays out the controls and wires them to the state, which holds the
 * filter values and the slips; ciz redraws the dates and the table when the state emits degisti.
 * The signals are connected before initState runs, so a change it reports reaches the page, and
 * the direct ciz call fills the view at once.
 */
#include "UretimMaliyetlendirmePage.h"

#include "KavDil.h"
#include "KavMetin.h"
#include "KwAdvancedTable.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "Ortak.h"
#include "Static.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

UretimMaliyetlendirmePage::UretimMaliyetlendirmePage(QWidget *parent)
    : QWidget(parent)
    , m_state(new UretimMaliyetlendirmePageState(this))
{
    setObjectName(L("uretimMaliyetlendirmePage"));
    m_state->baglam = this;
    auto *cerceve = new KwListeCercevesi(this, dil("Üretim maliyetlendirme"));
    // The callbacks below capture this guarded pointer instead of the page, and they do nothing
    // once the state is gone.
    QPointer<UretimMaliyetlendirmePageState> s(m_state);

    QVariantList secenekler;
    // The price options keep their text under ADI, while the selection box is given ID and NAME,
    // so the keys are mapped here.
    for (const QVariant &v : m_state->fiyatSecenekleri)
        secenekler << QVariantMap { { L("ID"), v.toMap().value(L("ID")) }, { L("NAME"), v.toMap().value(L("ADI")) } };
    auto *filtre = new QWidget;
    auto *fl = new QHBoxLayout(filtre);
    fl->setContentsMargins(0, 0, 0, 0);
    auto *etiket = new QLabel;
    etiket->setPixmap(KwIkon::pixmap(KwIkon::glifKodu(L("attach_money")), Static::renkGetir(), 20));
    etiket->setToolTip(dil("Fiyat ataması"));
    fl->addWidget(etiket);
    QComboBox *kutu = KwListeCercevesi::secimKutusu(secenekler, m_state->fiyatFiltresi, [s](const QVariant &v) {
        if (s)
            s->filtreSec(v.toLongLong());
    });
    kutu->setObjectName(L("fiyatFiltresi"));
    fl->addWidget(kutu, 1);
    filtre->setFixedWidth(200);
    cerceve->kolon()->addWidget(filtre, 0, Qt::AlignRight);

    auto *tarihler = new QWidget;
    auto *tl = new QHBoxLayout(tarihler);
    tl->setContentsMargins(0, 0, 0, 0);
    m_ilk = new QPushButton;
    m_ilk->setObjectName(L("ilkTarih"));
    m_son = new QPushButton;
    m_son->setObjectName(L("sonTarih"));
    for (QPushButton *b : { m_ilk, m_son }) {
        b->setFlat(true);
        b->setStyleSheet(L("color:") + Static::renkGetir().name());
    }
    // tarihSec serves both buttons: true stands for the first date, false for the last.
    connect(m_ilk, &QPushButton::clicked, this, [s] {
        if (s)
            s->tarihSec(true);
    });
    connect(m_son, &QPushButton::clicked, this, [s] {
        if (s)
            s->tarihSec(false);
    });
    tl->addWidget(m_ilk);
    tl->addWidget(new QLabel(L("-")));
    tl->addWidget(m_son);
    // The two dates sit in a scroll area of at most 210 pixels inside the search bar, so long date
    // texts scroll instead of taking more of its width.
    auto *kaydir = KwListeCercevesi::kaydirmali(tarihler);
    kaydir->setMinimumWidth(100);
    kaydir->setMaximumWidth(210);
    kaydir->setFixedHeight(tarihler->sizeHint().height() + 8);
    KwSearchBar::Ayarlar a;
    a.suffix = kaydir;
    // Typing only stores the text. The slips are asked for on submit, which stores the submitted
    // text first so that the request works with it.
    a.onChanged = [s](const QString &t) {
        if (s)
            s->aramaMetni = t;
    };
    a.onSubmit = [s](const QString &t) {
        if (!s)
            return;
        s->aramaMetni = t;
        s->uretimdenGirisFisleriMetod();
    };
    cerceve->aramaEkle(a, L("aramaAlani"));
    auto *govde = new QWidget;
    m_govde = new QVBoxLayout(govde);
    m_govde->setContentsMargins(0, 0, 0, 0);
    cerceve->govdeEkle(govde);
    QToolButton *onay = cerceve->altEylemEkle(L("maliyetlendirButonu"), KwIkon::onay);
    connect(onay, &QToolButton::clicked, this, [s] {
        if (s)
            s->uretimMaliyetlendirme();
    });
    QPointer<UretimMaliyetlendirmePage> ben(this);
    connect(m_state, &UretimMaliyetlendirmePageState::kapat, this, [ben] {
        if (ben)
            kwSayfaKapat(ben);
    });
    // Queued, so ciz replaces the table from the event loop and not inside the state's emit.
    connect(
        m_state, &UretimMaliyetlendirmePageState::degisti, this, &UretimMaliyetlendirmePage::ciz, Qt::QueuedConnection);
    m_state->initState();
    ciz();
}

void UretimMaliyetlendirmePage::ciz()
{
    m_ilk->setText(Ortak::formatDatetime(m_state->ilkTarih));
    m_son->setText(Ortak::formatDatetime(m_state->sonTarih));
    // Clearing first keeps a single table in the layout; the new one is built from the slips the
    // state holds at this moment.
    KwListeCercevesi::temizle(m_govde);
    // The date column is made apart from the others because its display format has to be set on
    // the cell before it joins the list.
    auto tarih = std::make_shared<KwCell>(L("Tarih"), L("DATE_"), EnmCellType::dateTime);
    tarih->format = Ortak::tarihDeseni();
    const KwCells sutunlar { std::make_shared<KwCell>(L("Fiş Numarası"), L("FICHENO")), tarih,
        std::make_shared<KwCell>(L("Tutar"), L("NETTOTAL"), EnmCellType::money) };
    auto *t = new KwAdvancedTable(sutunlar, m_state->fisler);
    t->setObjectName(L("fisTablosu"));
    m_govde->addWidget(t);
}
