#pragma once

class KavHttp;

// The one web-service client that several pages share (the cloud upload of users, the rights
// editor, the audit reports); made at its first use and kept for the whole process.
KavHttp &kavHttpOrtak();
