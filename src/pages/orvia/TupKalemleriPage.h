#pragma once

#include "FaturaFisIslemleriTupBack.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

class QCheckBox;
class QVBoxLayout;

// A pickable list of cylinder cards: 1 the refused ones with their reasons, 2 those at the
// customer, 3 those in the warehouse. Closes with the picked cards.
class TupKalemleriGenelPage : public QWidget
{
    Q_OBJECT
public:
    TupKalemleriGenelPage(int mod, qint64 referans, QList<QVariantMap> liste, QWidget *parent = nullptr);

    static QString baslik(int mod);
    const QList<QVariantMap> &liste() const { return m_liste; }
    const QList<QVariantMap> &secilenler() const { return m_secilen; }
    bool secebilir() const { return m_secebilir; }
    void tumunuSec(bool sec);
    void sec(int sira, bool sec);
    void tamam();

private:
    void ciz();

    int m_mod;
    bool m_secebilir;
    QList<QVariantMap> m_liste;
    QList<QVariantMap> m_secilen;
    QVBoxLayout *m_satirlar = nullptr;
};

// The cylinder lines of the document counted per type and movement; display only.
class TupKalemleriEklenenPage : public QWidget
{
    Q_OBJECT
public:
    explicit TupKalemleriEklenenPage(QList<QVariantMap> satirlar, QWidget *parent = nullptr);

    const EklenenTupOzeti &ozet() const { return m_ozet; }
    // "Toplam: " and the group's count as a decimal number.
    static QString grupToplami(const QVariantMap &grup);

private:
    EklenenTupOzeti m_ozet;
};
