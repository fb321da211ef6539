#include "Static.h"

#include <QTimer>

QVariantMap &Static::ayarlarJson()
{
    static QVariantMap m;
    return m;
}

QVariantMap &Static::ayarlarJsonSistem()
{
    static QVariantMap m;
    return m;
}

QMap<QString, QVariantList> &Static::staticListe()
{
    static QMap<QString, QVariantList> m;
    return m;
}

QVariantList &Static::tahsilatOdemeListesi()
{
    static QVariantList l;
    return l;
}

QVariantList &Static::digerMalzemeFisleriTrCodeListesi()
{
    static QVariantList l;
    return l;
}

QVariantList &Static::konumModulListesi()
{
    static QVariantList l;
    return l;
}

QVariantMap &Static::varsayilanSonrakiAsamaJson()
{
    static QVariantMap m;
    return m;
}

QVariantList &Static::dovizListesi()
{
    static QVariantList l;
    return l;
}

QVariantMap &Static::yerelParaBirimiDovizObje()
{
    static QVariantMap m;
    return m;
}

QVariantMap &Static::firma()
{
    static QVariantMap m;
    return m;
}

BaglantiDurumuNotifier &Static::baglantiDurumuNotifier()
{
    static BaglantiDurumuNotifier n;
    return n;
}

const QString Static::color = QStringLiteral("778899");

QVariantList &Static::sifresiCozulmusMusteriListesi()
{
    static QVariantList l;
    return l;
}

QVariantList &Static::sifresiCozulmusKullaniciListesi()
{
    static QVariantList l;
    return l;
}

std::optional<QVariantMap> &dilVerisi()
{
    static std::optional<QVariantMap> d;
    return d;
}

QString &servisVersiyonu()
{
    static QString s;
    return s;
}

qint64 &firmaYerelDovizTuru()
{
    static qint64 v = 160;
    return v;
}

qint64 &firmaRaporlamaDovizi()
{
    static qint64 v = 1;
    return v;
}

bool &otomatikGonderimDevamEdiyor()
{
    static bool b = false;
    return b;
}

QSqlDatabase &veritabani()
{
    static QSqlDatabase db;
    return db;
}

bool &ilkKurulum()
{
    static bool b = false;
    return b;
}

QString uygulamaVersiyonu()
{
    return QStringLiteral(V806_VERSION);
}

QTimer *&otomatikSenkronZamanlayici()
{
    static QTimer *t = nullptr;
    return t;
}
