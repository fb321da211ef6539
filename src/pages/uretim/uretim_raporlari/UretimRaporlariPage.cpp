/*
 * Shows one day's production as product headings that open to their detail lines. The constructor
 * builds the frame, the date button and the list holder once; ciz then refills the list from the
 * state's gruplar and the button's text from its filtre on each degisti. Search and date choice
 * are wired to the state by gunlukAramaEkle. The headings are new widgets after each reload, so
 * one that was open comes back closed.
 */
#include "UretimRaporlariPage.h"

#include "KavMetin.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "Ortak.h"
#include "Static.h"
#include "UretimGunlukArama.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

UretimRaporlariPage::UretimRaporlariPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new UretimRaporlariPageState(this))
{
    setObjectName(L("uretimRaporlariPage"));
    m_state->baglam = this;
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(L("uretim_raporlari")));
    m_tarih = gunlukAramaEkle(cerceve, m_state);
    m_tarih->setStyleSheet(L("font-weight:bold;color:") + Static::renkGetir().name());
    m_liste = cerceve->listeEkle();
    connect(m_state, &UretimRaporlariPageState::degisti, this, &UretimRaporlariPage::ciz, Qt::QueuedConnection);
    m_state->initState();
    // initState starts the load without waiting for it. This pass shows the date at once, and the
    // queued degisti brings the rows.
    ciz();
}

void UretimRaporlariPage::ciz()
{
    m_tarih->setText(Ortak::formatDatetime(m_state->filtre.value(L("tarih")).toDateTime()));
    KwListeCercevesi::temizle(m_liste);
    const QColor tema = Static::renkGetir();
    for (const QVariantMap &g : m_state->gruplar) {
        auto *ust = new QToolButton;
        ust->setObjectName(L("grupBasligi"));
        ust->setCheckable(true);
        ust->setToolButtonStyle(Qt::ToolButtonTextOnly);
        ust->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        ust->setText(g.value(L("NAME")).toString() + L("\n") + g.value(L("CODE")).toString());
        ust->setStyleSheet(L("text-align:left;"));
        m_liste->addWidget(ust);
        auto *detay = new QWidget;
        auto *dl = new QVBoxLayout(detay);
        dl->setContentsMargins(24, 0, 0, 0);
        for (const QVariant &v : g.value(L("DETAILS")).toList()) {
            auto *r = new QHBoxLayout;
            auto *ok = new QLabel;
            ok->setPixmap(KwIkon::pixmap(KwIkon::sagOk, tema, 16));
            r->addWidget(ok);
            auto *m = new QLabel(UretimRaporlariPageState::detayMetni(v.toMap()));
            m->setObjectName(L("detayMetni"));
            m->setTextFormat(Qt::PlainText);
            r->addWidget(m, 1);
            dl->addLayout(r);
            auto *cizgi = new QFrame;
            cizgi->setFrameShape(QFrame::HLine);
            cizgi->setStyleSheet(L("color:#dddddd"));
            dl->addWidget(cizgi);
        }
        // The heading starts unchecked, which matches the hidden body. From then on toggled passes
        // its new state straight to setVisible, so the two stay in step without a field to
        // remember what is open.
        detay->setVisible(false);
        connect(ust, &QToolButton::toggled, detay, &QWidget::setVisible);
        m_liste->addWidget(detay);
    }
    // Keeps a short list at the top instead of spreading the headings over the height.
    m_liste->addStretch(1);
}
