#include "fuzz/fuzz_schema.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const char kSchema[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:complexType name="anySetting">
    <xs:sequence>
      <xs:any processContents="skip" minOccurs="0" maxOccurs="unbounded"/>
    </xs:sequence>
  </xs:complexType>
  <xs:element name="kestrin-config">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="general-setting" type="anySetting"/>
        <xs:choice minOccurs="1" maxOccurs="unbounded">
          <xs:element name="download-setting" type="anySetting"/>
          <xs:element name="format-setting" type="anySetting"/>
          <xs:element name="reset-to-factory-default-setting" type="anySetting"/>
          <xs:element name="backup-setting" type="anySetting"/>
          <xs:element name="restore-setting" type="anySetting"/>
        </xs:choice>
      </xs:sequence>
      <xs:attribute name="version" type="xs:string" use="required"/>
    </xs:complexType>
  </xs:element>
</xs:schema>
)";

std::string WriteSchema() {
  std::string path =
      (std::filesystem::temp_directory_path() / "kestrin-fuzz-schema-XXXXXX").string();
  int fd = mkstemp(path.data());
  if (fd < 0) std::abort();
  FILE* file = fdopen(fd, "w");
  if (file == nullptr || std::fputs(kSchema, file) < 0 || std::fclose(file) != 0) std::abort();
  return path;
}

}  // namespace

std::string FuzzSchemaPath() {
  static const std::string path = WriteSchema();
  return path;
}
