/*
 * Hands the typed text to the page state, then shows the text and messages the state kept and
 * closes if the state reports that it is done.
 */
#include "TopluSeriLotEklePage.h"

#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwKaydetEylemi.h"
#include "KwNavigator.h"
#include "KwTema.h"
#include "Static.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

TopluSeriLotEklePage::TopluSeriLotEklePage(QVariantMap urun, QWidget *parent)
    : QWidget(parent)
    , m_state(std::move(urun))
    , m_metin(new QPlainTextEdit)
    , m_mesajlar(new QLabel)
{
    setObjectName(L("topluSeriLotEklePage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->addWidget(new KwAppBar(this, Static::getLangData(L("toplu_seri_lot_ekleme"))));
    m_metin->setObjectName(L("kodlarAlani"));
    // The limit is 20 text lines plus both frame edges and 8 pixels: line spacing 16 and frame
    // width 1 give 330.
    m_metin->setMaximumHeight(m_metin->fontMetrics().lineSpacing() * 20 + 2 * m_metin->frameWidth() + 8);
    kolon->addWidget(m_metin, 1);
    m_mesajlar->setObjectName(L("mesajlar"));
    m_mesajlar->setWordWrap(true);
    m_mesajlar->setStyleSheet(L("color: %1;").arg(KwTema::kirmizi().name()));
    kolon->addWidget(m_mesajlar);
    auto *onay = new QPushButton(KwIkon::ikon(KwIkon::onay, KwTema::renk()), Static::getLangData(L("tamam")));
    onay->setObjectName(L("onayButonu"));
    // each code is posted once: a second press while the codes travel does nothing
    (new KwKaydetEylemi(this))->dugme(onay, [this] { return onayla(); });
    kolon->addWidget(onay);
}

QCoro::Task<void> TopluSeriLotEklePage::onayla()
{
    QPointer<TopluSeriLotEklePage> ben(this);
    const bool bitti = co_await m_state.onayla(this, m_metin->toPlainText());
    if (!ben)
        co_return;
    ciz();
    // bitti is also true when the user answered no to the question, so the page closes then too.
    if (bitti)
        kwSayfaKapat(this);
}

void TopluSeriLotEklePage::ciz()
{
    // Setting equal text would still throw away the cursor position and the undo history.
    if (m_metin->toPlainText() != m_state.metin)
        m_metin->setPlainText(m_state.metin);
    m_mesajlar->setText(m_state.mesajlar.join(L("\n")));
}
