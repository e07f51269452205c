// Writes a brotli (.br) and a gzip (.gz) copy beside each of the site's larger files, so a
// server that can send stored encodings (the test server does) sends a third of the bytes
// without compressing on every request. `node compress.mjs folder file...`
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [folder, ...files] = process.argv.slice(2);
for (const name of files) {
  const file = path.join(folder, name);
  const body = fs.readFileSync(file);
  fs.writeFileSync(`${file}.br`, zlib.brotliCompressSync(body, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length },
  }));
  fs.writeFileSync(`${file}.gz`, zlib.gzipSync(body, { level: 9 }));
}
