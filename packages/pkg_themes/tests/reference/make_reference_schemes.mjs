// Writes the colours that the reference colour utilities give for a set of seeds and palettes, as JSON:
//   node --import ./resolve_extensionless.mjs make_reference_schemes.mjs <node_modules folder> <output file>
import { writeFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import path from 'node:path';

const [modules, output] = process.argv.slice(2);
const utils = await import(pathToFileURL(path.join(modules, '@material/material-color-utilities/index.js')).href);
const { Scheme, TonalPalette, Hct, argbFromHex, hexFromArgb } = utils;

const seeds = ['#2196F3', '#6750A4', '#E4007A', '#1E358C', '#B01842', '#005CB2', '#3949AB', '#D82331', '#1A255E',
  '#FF0000', '#00FF00', '#0000FF', '#FFFF00', '#00FFFF', '#FF00FF', '#000000', '#FFFFFF', '#808080', '#009688',
  '#BEDCF9', '#7F3F00'];
const schemes = [];
for (const seed of seeds) {
  for (const dark of [false, true]) {
    const json = (dark ? Scheme.dark : Scheme.light)(argbFromHex(seed)).toJSON();
    const colors = {};
    for (const [role, argb] of Object.entries(json)) colors[role] = hexFromArgb(argb);
    schemes.push({ seed, dark, colors });
  }
}
const palettes = [];
for (const [hue, chroma] of [[0, 100], [27.5, 84], [90, 60], [140, 48], [200, 30], [282.5, 120], [330, 8], [359.9, 200], [111, 200], [20, 200], [285, 200]]) {
  const palette = TonalPalette.fromHueAndChroma(hue, chroma);
  const tones = {};
  for (let tone = 0; tone <= 100; tone += 2.5) tones[tone.toString()] = hexFromArgb(palette.tone(tone));
  palettes.push({ hue, chroma, tones });
}
const seedsHct = seeds.map((seed) => {
  const hct = Hct.fromInt(argbFromHex(seed));
  return { seed, hue: hct.hue, chroma: hct.chroma, tone: hct.tone };
});
writeFileSync(output, JSON.stringify({ schemes, palettes, seeds: seedsHct }, null, 1));
