#include "V806.h"

#include "EkranBaglantilari.h"
#include "GirisPage.h"
#include "IlkKurlumPage.h"
#include "KwNavigator.h"
#include "Static.h"
#include "Sync.h"
#include "V806Rotalar.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QStackedWidget>

V806::V806(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("V806"));
    setWindowTitle(QStringLiteral("V806"));
    // Dates and numbers of the built-in controls are Turkish whatever the translations.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // The pages keep their commands at the bottom: on a smaller screen the first size
    // must fit the free area, or those commands start off the screen.
    QSize boyut(1200, 900);
    if (const QScreen *ekran = QGuiApplication::primaryScreen())
        boyut = boyut.boundedTo(ekran->availableGeometry().size());
    resize(boyut);
    m_sayfalar = new QStackedWidget;
    // A page's wish for more room must not push the window past the screen; the page
    // scrolls or clips inside the window instead.
    m_sayfalar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setCentralWidget(m_sayfalar);
    m_navigator = new KwNavigator(m_sayfalar, this);
    navigatorKey() = m_navigator;
    rotalariEkle(*m_navigator);
    EkranBaglantilari::kur();
    if (ilkKurulum())
        m_navigator->push(new IlkKurlumPage, QStringLiteral("/"));
    else
        m_navigator->push(new GirisPage, QStringLiteral("/girisPage"));
}

V806::~V806()
{
    if (navigatorKey() == m_navigator)
        navigatorKey() = nullptr;
}

void V806::rotalariEkle(KwNavigator &navigator)
{
    for (const RotaTanimi &r : V806Rotalar::tablo()) {
        const QString ad = r.ad;
        navigator.rotaEkle(ad, [ad](const QVariant &) { return V806Rotalar::sayfaYap(ad); });
    }
}
